#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel placeholder(QStringLiteral("Quorbel 2010"));
    placeholder.show();
    return app.exec();
}
