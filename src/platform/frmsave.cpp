#include "platform/frmsave.h"

#include "platform/captions.h"
#include "platform/core/folders.h"
#include "platform/uiservices.h"
#include "platform/windowkeeper.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------- DirListBox

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item)
            setPath(item->data(Qt::UserRole).toString());
    });
}

bool DirListBox::setPath(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isDir() || !fi.isReadable() || !fi.isExecutable())
        return false;
    const QString clean = QDir::cleanPath(fi.absoluteFilePath());
    const bool changed = clean != m_path;
    m_path = clean;
    refresh();
    if (changed)
        emit pathChanged(m_path);
    return true;
}

void DirListBox::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);

    // The chain from the root down to the current folder.
    QStringList chain;
    for (QDir d(m_path);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(openIcon, QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    setCurrentRow(count() - 1);

    // Its subfolders (a folder that cannot be listed simply shows none).
    QStringList subs = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& s : subs) {
        auto* item = new QListWidgetItem(closedIcon, QString(depth * 2, QLatin1Char(' ')) + s, this);
        item->setData(Qt::UserRole, QDir(m_path).filePath(s));
    }
}

QStringList DirListBox::entryPaths() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->data(Qt::UserRole).toString();
    return out;
}

// ---------------------------------------------------------------- Frmsave

QString& Frmsave::foldername()
{
    static QString name;
    return name;
}

Frmsave::Frmsave(QWidget* parent, const QString& callerFolder)
    : QDialog(parent), m_callerFolder(callerFolder)
{
    setObjectName(QStringLiteral("Frmsave"));
    setWindowTitle(QStringLiteral("工程保存于"));
    setModal(true);
    // Read in order and fitted to the screen as every window is.
    keepWindow(this);

    Label1 = new QLabel(QStringLiteral("工程保存于"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Txtsave = new QLineEdit(this);
    Txtsave->setObjectName(QStringLiteral("Txtsave"));
    labelFor(Label1, Txtsave);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Cmdnew = new QPushButton(QStringLiteral("新建文件夹"), this);
    Cmdnew->setObjectName(QStringLiteral("Cmdnew"));
    Cmdsave = new QPushButton(QStringLiteral("确  定"), this);
    Cmdsave->setObjectName(QStringLiteral("Cmdsave"));
    Cmdcancle = new QPushButton(QStringLiteral("取  消"), this);
    Cmdcancle->setObjectName(QStringLiteral("Cmdcancle"));
    // Enter in the path box or the list must not confirm by accident.
    for (QPushButton* b : {Cmdnew, Cmdsave, Cmdcancle}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Txtsave, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Cmdnew);
    buttons->addStretch(1);
    buttons->addWidget(Cmdsave);
    buttons->addWidget(Cmdcancle);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Drive1);
    layout->addWidget(Dir1, 1);
    layout->addLayout(buttons);
    resize(460, 380);

    // The volumes of the machine, the root first.
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            roots << v.rootPath();
    roots << QDir::rootPath();
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    Drive1->addItems(roots);

    connect(Drive1, &QComboBox::activated, this, &Frmsave::Drive1_Change);
    connect(Dir1, &DirListBox::pathChanged, this, &Frmsave::Dir1_Change);
    connect(Cmdnew, &QPushButton::clicked, this, &Frmsave::Cmdnew_Click);
    connect(Cmdsave, &QPushButton::clicked, this, &Frmsave::Cmdsave_Click);
    connect(Cmdcancle, &QPushButton::clicked, this, &Frmsave::Cmdcancle_Click);

    Form_Load();
}

void Frmsave::Form_Load()
{
    // Always the base folder, whatever was chosen last time.
    const QString base = baseFolder();
    if (!Dir1->setPath(base))
        Dir1->setPath(QDir::homePath());
    Txtsave->setText(Dir1->path());
    showDriveOf(Dir1->path());
}

void Frmsave::showDriveOf(const QString& path)
{
    QString root = QStorageInfo(path).rootPath();
    if (root.isEmpty())
        root = QDir::rootPath();
    int i = Drive1->findText(root);
    const QSignalBlocker block(Drive1);
    if (i < 0) {
        Drive1->addItem(root);
        i = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(i);
}

void Frmsave::Drive1_Change()
{
    // A volume that cannot be read leaves the list where it was.
    if (!Dir1->setPath(Drive1->currentText()))
        showDriveOf(Dir1->path());
}

void Frmsave::Dir1_Change()
{
    Txtsave->setText(Dir1->path());
    showDriveOf(Dir1->path());
}

void Frmsave::Cmdnew_Click()
{
    QString answer;
    ui().inputBox(this, QStringLiteral("请输入所要创建的文件夹的名称！"), QStringLiteral("新建文件夹"),
                  QString(), answer);
    NewFolderName = answer;
    if (NewFolderName.isEmpty())
        return;
    // The name must be one folder inside the listed one: QDir::mkdir would
    // otherwise accept "a/b" and make b inside an existing a.
    const QDir here(Dir1->path());
    const bool made = checkProjectName(NewFolderName).isEmpty()
        && !QFileInfo::exists(here.filePath(NewFolderName)) && here.mkdir(NewFolderName);
    if (!made) {
        ui().message(this, QStringLiteral("文件夹已存在"), QStringLiteral("文件夹已存在，请重新命名"),
                     MsgIcon::Exclamation);
        return;
    }
    Dir1->refresh();
}

void Frmsave::Cmdsave_Click()
{
    foldername() = Txtsave->text();
    accept();
}

void Frmsave::Cmdcancle_Click()
{
    foldername() = m_callerFolder;
    QDialog::reject();
}

void Frmsave::reject() { Cmdcancle_Click(); }

QString runSaveFolderDialog(QWidget* parent, const QString& callerFolder)
{
    Frmsave dlg(parent, callerFolder);
    dlg.exec();
    return Frmsave::foldername();
}
