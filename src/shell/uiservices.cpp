#include "shell/uiservices.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <functional>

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
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title.isEmpty() ? appTitle() : title,
                                                   prompt, QLineEdit::Normal, defaultText, &ok);
        answer = ok ? text : QString();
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
