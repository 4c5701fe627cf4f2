#include "CriticalBox.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QString>

void ShowCriticalBox(const std::string& caption, const std::string& text) {
    // The binding's texts are UTF-8 on this platform.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);

    // The layout of a copied Windows message box.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, &box, [&box] {
        const QString rule = QStringLiteral("---------------------------\n");
        QGuiApplication::clipboard()->setText(rule + box.windowTitle() + u'\n' + rule + box.text() +
                                              u'\n' + rule + box.button(QMessageBox::Ok)->text() +
                                              u'\n' + rule);
    });
    // Qt centres a dialog before the box has its final size; shown once,
    // the box is laid out and can be centred on the screen.
    box.show();
    box.move(box.screen()->availableGeometry().center() - box.rect().center());
    box.exec();
}
