#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <utility>

#include "ui/category_list.h"
#include "ui/controls.h"
#include "ui/form1.h"

/// `count` copies of `text`, as a run of one message shown again and again.
inline QStringList repeated(int count, const QString& text) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

/// Answers every message box with its one button as soon as it is shown, and keeps its text.
/// A box that is not modal, has an icon (on its button either), another caption, more than
/// one button or too little width for its caption is a fault.
class MessageRecorder : public QObject {
  public:
    MessageRecorder() { qApp->installEventFilter(this); }
    ~MessageRecorder() override { qApp->removeEventFilter(this); }

    /// The texts shown since the last take, oldest first.
    QStringList take() { return std::exchange(texts_, {}); }
    int count() const { return static_cast<int>(texts_.size()); }
    QStringList faults() const { return faults_; }
    /// The button text every box must show ("确定" once Qt's Chinese texts are loaded).
    QString expectedButton;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            texts_ << box->text();
            if (!box->isModal())
                faults_ << QStringLiteral("not modal: ") + box->text();
            if (box->icon() != QMessageBox::NoIcon)
                faults_ << QStringLiteral("has an icon: ") + box->text();
            for (const QAbstractButton* button : box->buttons()) {
                if (!button->icon().isNull())
                    faults_ << QStringLiteral("an icon on its button: ") + box->text();
            }
            if (box->windowTitle() != QStringLiteral("STEAM计算"))
                faults_ << QStringLiteral("caption ") + box->windowTitle();
            if (box->buttons().size() != 1)
                faults_ << QStringLiteral("%1 buttons").arg(box->buttons().size());
            else if (!expectedButton.isEmpty() && box->buttons().first()->text() != expectedButton)
                faults_ << QStringLiteral("button ") + box->buttons().first()->text();
            // Sized by its own show event, which comes after this filter.
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    checkCaptionFits(box);
                    box->accept();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    /// As wide as its caption in the system's title font and 96 px for the title bar's close
    /// button, an icon and the caption's margins.
    void checkCaptionFits(const QMessageBox* box) {
        const int needed = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont))
                               .horizontalAdvance(box->windowTitle()) +
                           96;
        if (box->width() < needed)
            faults_ << QStringLiteral("%1 px wide, its caption needs %2: %3")
                           .arg(box->width())
                           .arg(needed)
                           .arg(box->text());
    }

    QStringList texts_;
    QStringList faults_;
};

/// The program's window, shown and active, with every message box recorded from before it
/// was made, so the start-up writes are watched too.
struct WindowFixture {
    MessageRecorder messages;
    ui::Form1 window;

    WindowFixture() {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
    }

    template <typename T = QWidget>
    T* child(const QString& name) const {
        return window.findChild<T*>(name);
    }
    /// Field `index` (a calc::field index), by the name its row in the control table gives.
    QLineEdit* field(int index) const { return child<QLineEdit>(fieldName(index)); }
    static QString fieldName(int index) {
        const int row = ui::fieldRow(index);
        return row < 0 ? QString() : QString::fromLatin1(ui::controls[row].name);
    }
    QRadioButton* option(int index) const {
        return child<QRadioButton>(QStringLiteral("Option1_%1").arg(index));
    }
    QPushButton* command(int number) const {
        return child<QPushButton>(QStringLiteral("Command%1").arg(number));
    }
    ui::CategoryList* list() const { return child<ui::CategoryList>(QStringLiteral("List1")); }

    QStringList fieldTexts() const {
        QStringList texts;
        for (int i = 0; i < calc::field::count; ++i)
            texts << field(i)->text();
        return texts;
    }

    /// Enters a field as the Tab key does (its text gets selected) and types ASCII text.
    void typeInto(int index, const QString& text) const {
        QLineEdit* f = field(index);
        f->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f, text);
    }

    /// Empties a field the way a person does: select everything, then Backspace.
    void empty(int index) const {
        QLineEdit* f = field(index);
        f->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Backspace);
    }

    /// A click on an option button near its indicator.
    void select(QRadioButton* button) const {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    void click(QAbstractButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }

    /// Scrolls the category list to a row and clicks it.
    void pickCategory(int row) const {
        ui::CategoryList* l = list();
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(row)).center());
    }
};
