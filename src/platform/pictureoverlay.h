// A picture laid over its window (a diagram frame "示意图" that a button
// shows over the grid and a click on it takes away), made as usable from the
// keys as with the mouse:
//   - shown, it takes the focus, and a screen reader hears it by what it
//     shows: its title (a group box's, or the name the window gave it) and
//     the caption of the control that opened it ("示意图：流速系数ф查图表");
//   - Esc, Enter or Space close it as a click on it does; Esc also from a
//     control of its own (a picture counter), where Enter and Space keep
//     their own meaning;
//   - Tab and Shift+Tab go round it and its own controls in reading order
//     while it is shown, never to the controls it covers (the window
//     keeper's round of its own, windowkeeper.h);
//   - hidden, by whatever means, it gives the focus back where it was.
//
//     FraPIC = named<QGroupBox>(this, "FraPIC", QStringLiteral("示意图"));
//     ... its pictures and counter ...
//     makePictureOverlay(FraPIC);
//
// The frame is closed by a click on it or on one of its pictures (labels);
// a click on another control of its own (the counter) works that control.
//
// What a reader is told of it: the frame's description says what its shown
// pictures show (each picture's name and the values it holds, as text),
// then the keys that close it; it follows the pictures as they change. A
// picture is named and its values given by the window (describePicture());
// a picture or caption the window did not describe is described by the
// keys that close the frame rather than by its tooltip's click. A counter
// of its own (a spin box choosing the picture) is named by the window, else
// after the frame, and described by the picture it shows.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class PictureOverlay : public QObject {
    Q_OBJECT
public:
    // The mouse action that closes the frame: a press of any button, or
    // the release of the left one; or none of the kit's, where the window
    // closes it on a click of its own choosing.
    enum class CloseClick { Press, LeftRelease, ByWindow };

    // Call once the frame's pictures and controls are made; the helper is
    // owned by the frame.
    PictureOverlay(QWidget* frame, CloseClick click);

    QWidget* frame() const { return m_frame; }
    // Hides the frame, as a click on it does.
    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame's and its counters' descriptions from the pictures shown.
    void describe();
    void taken();
    void given();
    bool isPicture(QObject* watched) const;
    bool keyPress(QObject* watched, int key, Qt::KeyboardModifiers modifiers);

    QWidget* m_frame;
    CloseClick m_click;
    QString m_title;
    QPointer<QWidget> m_return;
};

// Names `picture` (a label of a picture frame) by what it shows and gives
// the values it holds as text (`text`, empty when it holds none).
void describePicture(QWidget* picture, const QString& name, const QString& text = QString());

PictureOverlay* makePictureOverlay(QWidget* frame,
                                   PictureOverlay::CloseClick click = PictureOverlay::CloseClick::Press);
