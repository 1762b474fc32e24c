/*
 * A one-row bar holding the project's name and the folder it is saved in, with a button that picks
 * the folder. load() fills the folder box for a topic, and every path method builds its result
 * from the two boxes as they stand when it is called, so user edits are always honoured. The
 * folder is shown with native separators and turned back to '/' whenever it is read as a path.
 */
#include "platform/projectbar.h"

#include "platform/captions.h"
#include "platform/core/folders.h"
#include "platform/lazyicon.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/uiservices.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

ProjectBar::ProjectBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectBar"));
    Lbl2 = named<QLabel>(this, "Lbl2", QStringLiteral("工程名称"));
    TxtName = named<QLineEdit>(this, "TxtName", QStringLiteral("工程1"));
    installSelectAll(TxtName, SelectAllMode::OnFocus);
    Label1 = named<QLabel>(this, "Label1", QStringLiteral("工程保存于"));
    Txt1 = named<QLineEdit>(this, "Txt1");
    Cmd1 = named<QToolButton>(this, "Cmd1");
    Cmd1->setToolTip(QStringLiteral("指定保存路径"));
    Cmd1->setIcon(sharedStandardIcon(this, QStyle::SP_DirOpenIcon));
    // Heard by what the user sees for them: the boxes by their labels, the
    // button (an icon alone) by its tip.
    labelFor(Lbl2, TxtName);
    labelFor(Label1, Txt1);
    nameByTip(Cmd1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Lbl2);
    row->addWidget(TxtName);
    row->addSpacing(12);
    row->addWidget(Label1);
    row->addWidget(Txt1, 1);
    row->addWidget(Cmd1);

    connect(Cmd1, &QToolButton::clicked, this, &ProjectBar::chooseFolder);
}

void ProjectBar::load(const QString& topic)
{
    QString err;
    const QString path = ensureProjectFolder(topic, &err);
    // The returned folder is shown even when err reports a problem, so the box still holds what
    // ensureProjectFolder gave.
    Txt1->setText(QDir::toNativeSeparators(path));
    if (!err.isEmpty())
        showMessage(window(), QString(), err, MsgIcon::Exclamation);
}

void ProjectBar::setFolderShown(bool shown)
{
    Label1->setVisible(shown);
    Txt1->setVisible(shown);
    Cmd1->setVisible(shown);
}

void ProjectBar::chooseFolder() { Txt1->setText(ui().saveFolder(window(), Txt1->text())); }

QString ProjectBar::name() const { return TxtName->text(); }
QString ProjectBar::folderText() const { return Txt1->text(); }
// Example: a box reading C:\out on Windows gives C:/out, and filePath("a.txt") then gives
// C:/out/a.txt.
QString ProjectBar::folder() const { return QDir::fromNativeSeparators(Txt1->text()); }
QString ProjectBar::nameProblem() const { return checkProjectName(name()); }

QString ProjectBar::filePath(const QString& fileName) const { return QDir(folder()).filePath(fileName); }
QString ProjectBar::projectPath(const QString& extension) const { return filePath(name() + extension); }
// Name 工程1 gives 工程1.txt in the folder; the rich report below adds 计算说明书.rtf to the same name.
QString ProjectBar::reportPath() const { return filePath(name() + QStringLiteral(".txt")); }
QString ProjectBar::richReportPath() const
{
    return filePath(name() + QStringLiteral("计算说明书.rtf"));
}
