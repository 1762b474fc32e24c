#include "platform/uiservices.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>

#include <functional>
#include <memory>

namespace {

QString saveFolderWithDialog(QWidget* parent, const QString& callerFolder);

class QtUi final : public UiServices {
public:
    void message(QWidget* parent, const QString& title, const QString& text,
                 MsgIcon icon) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title.isEmpty() ? appTitle() : title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }

    bool inputBox(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText, QString& answer) override
    {
        const std::unique_ptr<QInputDialog> box = makeInputBox(parent, prompt, title, defaultText);
        const bool ok = box->exec() == QDialog::Accepted;
        answer = ok ? box->textValue() : QString();
        return ok;
    }

    QString openFile(QWidget* parent, const QString& title, const QString& initialDir,
                     const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, initialDir, filter);
    }

    QString saveFolder(QWidget* parent, const QString& callerFolder) override
    {
        return saveFolderWithDialog(parent, callerFolder);
    }
};

QtUi& qtUi()
{
    static QtUi u;
    return u;
}

UiServices* g_ui = nullptr;

} // namespace

// Defined with the save-folder dialog.
QString runSaveFolderDialog(QWidget* parent, const QString& callerFolder);

namespace {
QString saveFolderWithDialog(QWidget* parent, const QString& callerFolder)
{
    return runSaveFolderDialog(parent, callerFolder);
}
} // namespace

UiServices& ui() { return g_ui ? *g_ui : static_cast<UiServices&>(qtUi()); }

void setUi(UiServices* services) { g_ui = services; }

std::unique_ptr<QInputDialog> makeInputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& defaultText)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title.isEmpty() ? appTitle() : title);
    box->setLabelText(prompt);
    box->setTextValue(defaultText);
    // Qt's own captions are English unless a translation is installed; the
    // program speaks Chinese in every box.
    box->setOkButtonText(QStringLiteral("确定"));
    box->setCancelButtonText(QStringLiteral("取消"));
    return box;
}

bool installQtChineseTexts(QCoreApplication& app)
{
    auto translator = std::make_unique<QTranslator>(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    app.installTranslator(translator.release());
    return true;
}

QString appTitle() { return QStringLiteral("Quorbel"); }

void showMessage(QWidget* parent, const QString& title, const QString& text, MsgIcon icon)
{
    ui().message(parent, title, text, icon);
}

void showCompletion(QWidget* parent)
{
    ui().message(parent, QStringLiteral("好消息"),
                 QStringLiteral("计算完毕！\n谢谢使用！"), MsgIcon::Information);
}

void showNotAvailable(QWidget* parent)
{
    ui().message(parent, QStringLiteral("提示"), QStringLiteral("该功能尚未提供，敬请期待！"),
                 MsgIcon::Information);
}
