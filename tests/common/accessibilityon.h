// Accessibility switched on as a screen reader switches it on, for tests
// that check what assistive technology meets: while an AccessibilityOn
// lives, QAccessible::isActive() is true and every accessibility event the
// program sends is recorded here instead of going to a platform bridge (the
// update handler Qt's own accessibility tests install). A screen reader
// switches on the platform's accessibility, which QAccessible::setActive()
// alone does not: as Qt's own tests, this switches the platform's.
//
//     AccessibilityOn reader;
//     box->setText(QStringLiteral("..."));
//     const auto updates = reader.of(box, QAccessible::TextUpdated);
//     ASSERT_EQ(updates.size(), 1u);
//     EXPECT_EQ(updates[0].inserted, QStringLiteral("..."));
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QString>
#include <vector>

// What an event said, copied: the event itself lives only while it is sent.
struct HeardEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QPointer<QObject> object;
    int cursor = -1;                     // caret, selection and text events
    int selectionStart = -1;             // selection events
    int selectionEnd = -1;
    int position = -1;                   // text events: where the change is
    QString removed;                     // text events
    QString inserted;
    // Focus, name, description and show events: the child they name (-1:
    // the object itself) and what that one is then called and described as.
    int child = -1;
    QString name;
    QString description;
};

class AccessibilityOn {
public:
    AccessibilityOn()
    {
        events().clear();
        m_previous = QAccessible::installUpdateHandler(&AccessibilityOn::hear);
        setActive(true);
    }
    ~AccessibilityOn()
    {
        setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        events().clear();
    }
    AccessibilityOn(const AccessibilityOn&) = delete;
    AccessibilityOn& operator=(const AccessibilityOn&) = delete;

    // Every event heard so far, oldest first.
    const std::vector<HeardEvent>& heard() const { return events(); }
    // Those of `type` from `object`.
    std::vector<HeardEvent> of(const QObject* object, QAccessible::Event type) const
    {
        std::vector<HeardEvent> out;
        for (const HeardEvent& e : events())
            if (e.type == type && e.object == object)
                out.push_back(e);
        return out;
    }
    void forget() { events().clear(); }

    // The platform's accessibility on or off, as a screen reader's start
    // and end switch it (QAccessible::isActive() follows).
    static void setActive(bool on)
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(on);
    }

private:
    static std::vector<HeardEvent>& events()
    {
        static std::vector<HeardEvent> list;
        return list;
    }

    static void hear(QAccessibleEvent* event)
    {
        HeardEvent e;
        e.type = event->type();
        e.object = event->object();
        switch (event->type()) {
        case QAccessible::TextCaretMoved:
            e.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            auto* s = static_cast<QAccessibleTextSelectionEvent*>(event);
            e.cursor = s->cursorPosition();
            e.selectionStart = s->selectionStart();
            e.selectionEnd = s->selectionEnd();
            break;
        }
        case QAccessible::TextUpdated: {
            auto* u = static_cast<QAccessibleTextUpdateEvent*>(event);
            e.cursor = u->cursorPosition();
            e.position = u->changePosition();
            e.removed = u->textRemoved();
            e.inserted = u->textInserted();
            break;
        }
        case QAccessible::TextInserted: {
            auto* i = static_cast<QAccessibleTextInsertEvent*>(event);
            e.cursor = i->cursorPosition();
            e.position = i->changePosition();
            e.inserted = i->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            auto* r = static_cast<QAccessibleTextRemoveEvent*>(event);
            e.cursor = r->cursorPosition();
            e.position = r->changePosition();
            e.removed = r->textRemoved();
            break;
        }
        case QAccessible::Focus:
        case QAccessible::NameChanged:
        case QAccessible::DescriptionChanged:
        case QAccessible::ObjectShow:
            e.child = event->child();
            if (QAccessibleInterface* told = event->accessibleInterface()) {
                e.name = told->text(QAccessible::Name);
                e.description = told->text(QAccessible::Description);
            }
            break;
        default:
            break;
        }
        events().push_back(e);
    }

    QAccessible::UpdateHandler m_previous = nullptr;
};
