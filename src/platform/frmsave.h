// The save-folder dialog: the user picks (or makes) the folder in which a
// calculator saves its project file and report. Calculators reach it through
// ui().saveFolder(parent, currentFolder), which shows it modally and hands
// back the chosen folder, or the caller's own folder after "取  消".
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A directory list: the chain of folders from the root down to the current
// folder, then the current folder's subfolders, indented by depth. Activating
// an entry (double click, Enter) makes it the current folder.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Moves to `path`; false (and nothing changes) when it is no readable
    // folder. Emits pathChanged when the folder changes.
    bool setPath(const QString& path);
    // Lists the current folder's subfolders again.
    void refresh();
    // The full path of each entry, in list order.
    QStringList entryPaths() const;

signals:
    void pathChanged(const QString& path);

private:
    QString m_path;
};

class Frmsave : public QDialog {
    Q_OBJECT
public:
    // `callerFolder` is the calling window's current folder, handed back
    // when the user cancels.
    explicit Frmsave(QWidget* parent = nullptr, const QString& callerFolder = QString());

    // The folder the dialog handed back last; it survives from one use of
    // the dialog to the next and is empty before the first use.
    static QString& foldername();

    QLabel* Label1;
    QComboBox* Drive1;
    DirListBox* Dir1;
    QLineEdit* Txtsave;
    QPushButton* Cmdnew;
    QPushButton* Cmdsave;
    QPushButton* Cmdcancle;

public slots:
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void Cmdnew_Click();
    void Cmdsave_Click();
    void Cmdcancle_Click();

    // Escape and the window's close box act as "取  消".
    void reject() override;

private:
    void showDriveOf(const QString& path);

    QString m_callerFolder;
    QString NewFolderName;
};

// Shows the dialog modally; returns the folder it handed back.
QString runSaveFolderDialog(QWidget* parent, const QString& callerFolder);
