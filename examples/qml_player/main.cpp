// A video player in QML (Main.qml) on the Qt library's QML module Corvane.
// Closes at the end of the file.
//
//   qml_player FILE
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    engine.setInitialProperties(
        {{"source", QUrl::fromUserInput(file, QDir::currentPath(), QUrl::AssumeLocalFile)}});
    engine.load(QUrl("qrc:/Main.qml"));
    return engine.rootObjects().isEmpty() ? 1 : application.exec();
}
