// Every caption and the widest values the program writes fit their controls: in the font the
// window gets on this machine and in each font that stands in for the designed one on the
// platforms we support. CTest runs it again at the scales of high-density screens (150 %, 200 %).
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <string>
#include <vector>

#include "tests/ui/qt_application.h"
#include "ui/control_factory.h"
#include "ui/main_window.h"
#include "ui/window_layout.h"

namespace tl {
namespace {

// The widest texts each control shows at run time, beside its text at start.
struct Values {
    const char* control;
    std::vector<const char*> texts;
};

const Values runTimeValues[] = {
    {"txtArea", {"Zurich apron west"}},
    {"txtElevation", {"432.5", "-12.25"}},
    {"lblScale", {"0.25", "0.00391", "1024.0"}},
    {"lblMouseY", {"-47.4582", "-47  27.492"}},
    {"lblMouseX", {"-122.0703", "-122  59.999"}},
    {"lblLOD08cellX", {"767,"}},
    {"lblLOD08cellY", {"511"}},
    {"lblLOD13AreaX", {"31,"}},
    {"lblLOD13AreaY", {"31"}},
    {"lblHypFile", {"trees_0.bgl", "LSZH_pad.bgl"}},
    {"lblHypN", {"-47.46"}},
    {"lblHypS", {"-47.46"}},
    {"lblHypE", {"-122.07"}},
    {"lblHypW", {"-122.07"}},
    {"lblGroundAlt", {"424.36328125", "-4424.99609375"}},
    {"lblGroundAltM", {"424, ", "1234, "}},
    {"lblGroundAltMm", {"46", "255"}},
    {"lblLat", {"-47.4497733916470", "-47  26.986"}},
    {"lblLon", {"-122.0702972412110", "-122  59.999"}},
    {"lblAreaPtX", {"31,"}},
    {"lblAreaPtY", {"31"}},
    {"lblPC", {"65535"}},
    {"cmdStatus", {"Start", "Pause", "Connect"}},
};

struct Fit {
    int textWidth;
    int roomWidth;
    int textTop;
    int textBottom;
    int roomHeight;
};

// A label draws its text's baseline one em below its top, or at the font's ascent when that is
// less (ui/label.cpp), and wraps what is wider than its contents.
Fit labelFit(const QLabel& label, const QString& text) {
    const QFontMetrics metrics(label.font());
    const int baseline = std::min(metrics.ascent(), QFontInfo(label.font()).pixelSize());
    const QRect ink = metrics.tightBoundingRect(text);
    return {metrics.horizontalAdvance(text), label.contentsRect().width(), baseline + ink.top(),
            baseline + ink.bottom(), label.contentsRect().height()};
}

// A button's text is centred between the frame's margins.
Fit buttonFit(const QPushButton& button, const QString& text) {
    const QFontMetrics metrics(button.font());
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const int room = button.height() - 2 * frame;
    const int top = (room - metrics.height()) / 2;
    return {metrics.horizontalAdvance(text), button.width() - margin - 2 * frame, top,
            top + metrics.height() - 1, room};
}

// A text box shows one line between its frame and its text margins.
Fit textBoxFit(const QLineEdit& box, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    const QRect room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QFontMetrics metrics(box.font());
    const int top = (room.height() - metrics.height()) / 2;
    return {metrics.horizontalAdvance(text), room.width() - 4, top, top + metrics.height() - 1,
            room.height()};
}

// Every control's text at start and its run-time values, measured in `family` (the window's
// own font when empty); returns one line per text that does not fit.
std::vector<std::string> misfits(const QString& family) {
    MainWindow window;
    std::vector<std::string> found;
    for (const ControlSpec& control : WindowLayout::controls()) {
        auto* named = window.widget()->findChild<QWidget*>(
            QString::fromLatin1(control.name.data(), static_cast<int>(control.name.size())));
        if (named == nullptr) {
            continue;
        }
        QWidget& widget = *named;
        if (!family.isEmpty()) {
            QFont font = widget.font();
            font.setFamilies({family});
            widget.setFont(font);
        }
        std::vector<QString> texts{
            QString::fromLatin1(control.text.data(), static_cast<int>(control.text.size()))};
        for (const Values& values : runTimeValues) {
            if (control.name == values.control) {
                for (const char* text : values.texts) {
                    texts.push_back(QString::fromLatin1(text));
                }
            }
        }
        for (const QString& text : texts) {
            Fit fit{};
            if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
                fit = labelFit(*label, text);
            } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
                fit = buttonFit(*button, text);
            } else if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) {
                fit = textBoxFit(*box, text);
            } else {
                continue;
            }
            if (fit.textWidth > fit.roomWidth || fit.textTop < 0 ||
                fit.textBottom >= fit.roomHeight) {
                found.push_back(std::string(control.name) + " \"" + text.toStdString() +
                                "\": " + std::to_string(fit.textWidth) + " of " +
                                std::to_string(fit.roomWidth) + " wide, rows " +
                                std::to_string(fit.textTop) + " to " +
                                std::to_string(fit.textBottom) + " of " +
                                std::to_string(fit.roomHeight));
            }
        }
    }
    return found;
}

TEST(WindowFont, TheWindowsOwnFontHoldsTheLayout) {
    const QFontInfo resolved(ControlFactory::windowFont());
    const std::vector<std::string> found = misfits({});
    for (const std::string& misfit : found) {
        ADD_FAILURE() << resolved.family().toStdString() << " " << resolved.pointSizeF()
                      << " pt: " << misfit;
    }
}

// The Windows faces, from Wine's free copies of their measures (Debian's fonts-wine) when
// they are there: MS Sans Serif with its 13-pixel strike, as Windows draws it at 96 dpi, and
// Tahoma, the face of the dialogs' "MS Shell Dlg 2". Fontconfig refuses bitmap faces, so they
// are added to the application alone.
void addWindowsFaces() {
    for (const char* file : {"ms_sans_serif.ttf", "tahoma.ttf", "tahomabd.ttf"}) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(TL_WINDOWS_FONTS) + "/" + file);
    }
}

class WindowFonts : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { addWindowsFaces(); }
};

TEST_P(WindowFonts, EveryTextFitsItsControl) {
    const QString family = QString::fromLatin1(GetParam());
    if (!QFontDatabase::hasFamily(family)) {
        GTEST_SKIP() << GetParam() << " is not installed";
    }
    for (const std::string& misfit : misfits(family)) {
        ADD_FAILURE() << GetParam() << ": " << misfit;
    }
}

// The window asks for MS Sans Serif: Windows gives it, or Microsoft Sans Serif in its place;
// elsewhere a sans of Arial's measures stands in (Liberation Sans, which setup and the Debian
// package install, or Nimbus Sans). Tahoma is what Windows' own dialogs use. A font that is not
// installed here is tested where it is.
INSTANTIATE_TEST_SUITE_P(SupportedFonts, WindowFonts,
                         testing::Values("Liberation Sans", "Nimbus Sans", "Arial", "MS Sans Serif",
                                         "Microsoft Sans Serif", "Tahoma"));

}  // namespace
}  // namespace tl
