#include "platform/modalwindow.h"

#include "platform/windowkeeper.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Ends the loop when the watched window is hidden.
class HideWatch : public QObject {
public:
    HideWatch(QWidget* w, QEventLoop* loop) : m_loop(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

}  // namespace

void runModal(QWidget* w)
{
    if (!w)
        return;
    QPointer<QWidget> guard(w);
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    HideWatch watch(w, &loop);
    w->setWindowModality(Qt::ApplicationModal);
    keepWindow(w);
    w->show();
    w->raise();
    w->activateWindow();
    if (guard && guard->isVisible())
        loop.exec();
    if (guard)
        guard->removeEventFilter(&watch);
}
