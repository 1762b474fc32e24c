// The project bar at the top of a calculator window: the project name box
// `TxtName` (default "工程1"), the folder box `Txt1` with its label, and the
// folder button `Cmd1` that opens the save-folder dialog. At load the
// window's topic folder under the base folder is made or reused and shown in
// `Txt1`; a folder that cannot be made is named in a message.
//
//     m_bar = new ProjectBar(this);          // the controls, in a row
//     outer->addWidget(m_bar);
//     ...                                    // in Form_Load:
//     m_bar->load(QStringLiteral("明渠均匀流"));
//
// Where a computation writes its files: projectPath(".mqj"), reportPath()
// and richReportPath() name them from what the boxes hold when called.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

class ProjectBar : public QWidget {
    Q_OBJECT
public:
    explicit ProjectBar(QWidget* parent);

    // Makes or reuses the topic folder under the base folder and shows it in
    // `Txt1`; a failure is shown to the user (title: the application's).
    void load(const QString& topic);

    // The save-folder dialog on `Cmd1`: `Txt1` takes the folder it hands
    // back (the same folder when the user cancelled).
    void chooseFolder();

    // A window without a folder button keeps its projects in the topic
    // folder: the folder's label, box and button are hidden (the box still
    // holds the folder the paths are made from).
    void setFolderShown(bool shown);

    // What the boxes hold: the project name, the folder (as shown, with the
    // system's separators) and the folder with '/' separators.
    QString name() const;
    QString folderText() const;
    QString folder() const;

    // Checks the project name: an empty text when it can be used, otherwise
    // the message saying why not (see checkProjectName()).
    QString nameProblem() const;

    // <folder>/<name><extension> (extension with its dot, e.g. ".mqj").
    QString projectPath(const QString& extension) const;
    // The text report <folder>/<name>.txt and the rich-text report
    // <folder>/<name>计算说明书.rtf.
    QString reportPath() const;
    QString richReportPath() const;
    // <folder>/<fileName>, for a window's other files.
    QString filePath(const QString& fileName) const;

    QLabel* nameLabel() const { return Lbl2; }
    QLineEdit* nameBox() const { return TxtName; }
    QLabel* folderLabel() const { return Label1; }
    QLineEdit* folderBox() const { return Txt1; }
    QToolButton* folderButton() const { return Cmd1; }

private:
    QLabel* Lbl2 = nullptr;
    QLineEdit* TxtName = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Txt1 = nullptr;
    QToolButton* Cmd1 = nullptr;
};
