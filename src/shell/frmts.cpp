#include "shell/frmts.h"

#include "platform/core/mdlcal.h"
#include "shell/shellpictures.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

FrmTS::FrmTS(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmTS"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(380, 160);

    QFont heiti(QStringLiteral("黑体"));
    heiti.setPointSizeF(10.5);

    PicTS = new QLabel(this);
    PicTS->setObjectName(QStringLiteral("PicTS"));
    PicTS->setPixmap(noticeSymbolPicture());
    PicTS->setGeometry(16, 18, 38, 39);

    LblTS = new QLabel(this);
    LblTS->setObjectName(QStringLiteral("LblTS"));
    LblTS->setFont(heiti);
    LblTS->setTextFormat(Qt::PlainText);
    LblTS->setWordWrap(true);
    LblTS->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblTS->setGeometry(66, 16, 300, 96);

    CmdTS = new QPushButton(QStringLiteral("确 定"), this);
    CmdTS->setObjectName(QStringLiteral("CmdTS"));
    CmdTS->setFont(heiti);
    CmdTS->setGeometry(145, 118, 90, 30);
    CmdTS->setDefault(true);
    connect(CmdTS, &QPushButton::clicked, this, &FrmTS::CmdTS_Click);

    Form_Load();
}

QString FrmTS::noticeText(int id)
{
    if (id == 1)
        return QStringLiteral("提示：\n\n    您好！渡槽水力计算可参照相应的明渠水力计算，"
                              "请选择适合的明渠水力计算模块！");
    return QString();
}

void FrmTS::Form_Load() { LblTS->setText(noticeText(cal().NoticeId)); }

void FrmTS::CmdTS_Click() { close(); }
