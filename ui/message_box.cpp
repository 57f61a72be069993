#include "ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/qt_convert.h"

namespace tl {

QString MessageBox::displayText(std::string_view text) {
    QString shown = toQString(text);
    shown.replace("\r\n", "\n");
    return shown;
}

void MessageBox::show(QWidget* parent, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, "Terralevel", displayText(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QMessageBox* MessageBox::open(QWidget* parent, std::string_view text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, "Terralevel", displayText(text),
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setModal(false);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    return box;
}

bool MessageBox::ask(QWidget* parent, std::string_view text, std::string_view accept,
                     std::string_view reject, Window::Default button) {
    QMessageBox box(QMessageBox::NoIcon, "Terralevel", displayText(text), QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(toQString(accept), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(toQString(reject), QMessageBox::RejectRole);
    box.setDefaultButton(button == Window::Default::Accept ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace tl
