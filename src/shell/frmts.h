// The notice window: a symbol, a notice text chosen by the shared cell
// NoticeId when the window loads, and "确 定", which closes it.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class FrmTS : public QWidget {
    Q_OBJECT
public:
    explicit FrmTS(QWidget* parent = nullptr);

    // The text of notice `id`; empty for an unknown notice.
    static QString noticeText(int id);

    QLabel* PicTS;
    QLabel* LblTS;
    QPushButton* CmdTS;

public slots:
    void CmdTS_Click();

private:
    void Form_Load();
};
