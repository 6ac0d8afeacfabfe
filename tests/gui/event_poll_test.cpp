// Events made by real controls and windows: button clicks, untranslated
// input, track bar notifications, clicks on a window, destroyed gadgets.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeView>

#include <vector>

#include "gui_test_support.h"

namespace {

using EventPollTest = GuiTest;

void post_mouse_move(QWidget* target) {
    QPointF at(5, 5);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

TEST_F(EventPollTest, AButtonClickNamesItsGadgetAndUntranslatedInputLeavesThatName) {
    QWidget* native = open_window();
    create_button(110, 10, 10, 120, 25, "Idealer Nummernschalter");
    drain_events();
    QTest::mouseClick(control(110), Qt::LeftButton);
    EXPECT_EQ(poll_event(0), EVENT_GADGET);
    EXPECT_EQ(event_source(), 110);
    EXPECT_EQ(event_type(), EVENT_TYPE_CLICK);

    post_mouse_move(native);
    EXPECT_EQ(poll_event(0), EVENT_NATIVE_BASE + int32_t(QEvent::MouseMove));
    EXPECT_EQ(event_source(), 110) << "untranslated input carries no number";
    EXPECT_EQ(event_type(), -1);
}

TEST_F(EventPollTest, AClickDispatchedByThePollIsItsResult) {
    open_window();
    create_button(5, 10, 10, 60, 25, "go");
    drain_events();
    QWidget* button = control(5);
    const QPointF centre(button->rect().center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
    int32_t kind = poll_event(0);
    EXPECT_EQ(kind, EVENT_GADGET);
    EXPECT_EQ(event_source(), 5);
    EXPECT_EQ(queued_event_count(), 0);
}

TEST_F(EventPollTest, ToggleButtonKeepsItsStateAndEachClickCounts) {
    open_window();
    create_button(100, 10, 10, 160, 25, "Prüfung EINSCHALTEN", BUTTON_TOGGLE);
    drain_events();
    QTest::mouseClick(control(100), Qt::LeftButton);
    EXPECT_EQ(get_gadget_state(100), 1);
    QTest::mouseClick(control(100), Qt::LeftButton);
    EXPECT_EQ(get_gadget_state(100), 0);
    EXPECT_EQ(queued_event_count(), 2) << "clicks are not collapsed";
    set_gadget_state(100, 1);
    EXPECT_EQ(get_gadget_state(100), 1);
    EXPECT_EQ(queued_event_count(), 2) << "setting the state makes no event";
}

TEST_F(EventPollTest, ManyTrackBarNotificationsWithoutAPollMakeOneEvent) {
    open_window();
    create_track_bar(4, 10, 10, 240, 30, 14, 26, TRACK_TICKS);
    drain_events();
    auto* slider = control<QSlider>(4);
    for (int i = 0; i < 8; ++i) slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(queued_event_count(), 1);
    EXPECT_EQ(poll_event(0), EVENT_GADGET);
    EXPECT_EQ(event_source(), 4);
    EXPECT_EQ(get_gadget_state(4), 21);
    set_gadget_state(4, 15);
    EXPECT_EQ(poll_event(0), EVENT_NONE) << "setting the position makes no event";
}

TEST_F(EventPollTest, ClickingAListItemSelectsItAndClicksIt) {
    open_window();
    create_list_view(907, 0, 0, 300, 200, "Hersteller", 200);
    add_list_item(907, LIST_APPEND, "Siemens");
    add_list_item(907, LIST_APPEND, "Ericsson");
    drain_events();
    auto* list = control<QTreeView>(907);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    std::vector<int32_t> types;
    for (int32_t kind = poll_event(0); kind != EVENT_NONE; kind = poll_event(0))
        if (kind == EVENT_GADGET && event_source() == 907) types.push_back(event_type());
    EXPECT_EQ(types, (std::vector<int32_t>{EVENT_TYPE_ITEM_CHANGED, EVENT_TYPE_CLICK}));
    EXPECT_EQ(get_gadget_state(907), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 190));
    EXPECT_EQ(poll_event(0), EVENT_NONE) << "a click below the items is no item's";
}

TEST_F(EventPollTest, DestroyingAGadgetDropsItsQueuedEventsAndKeepsTheOthers) {
    open_window();
    create_track_bar(4, 10, 10, 200, 30, 0, 10);
    create_track_bar(10, 10, 50, 200, 30, 0, 10);
    drain_events();
    control<QSlider>(4)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    control<QSlider>(10)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    control<QSlider>(4)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(queued_event_count(), 3);
    free_gadget(4);
    EXPECT_EQ(queued_event_count(), 1);
    EXPECT_EQ(poll_event(0), EVENT_GADGET);
    EXPECT_EQ(event_source(), 10);
}

TEST_F(EventPollTest, ClicksOnTheWindowItselfKeepTheNumber) {
    QWidget* native = open_window();
    post_simple_event(EVENT_GADGET, 33, 0, 0);
    ASSERT_EQ(poll_event(0), EVENT_GADGET);
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_EQ(poll_event(0), EVENT_LEFT_CLICK);
    EXPECT_EQ(event_source(), 33);
    EXPECT_EQ(event_window(), 0);
    QTest::mouseClick(native, Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_EQ(poll_event(0), EVENT_RIGHT_CLICK);
}

TEST_F(EventPollTest, MovingTheWindowIsQueuedWithItsNumber) {
    QWidget* native = open_window(200, 100, 2);
    native->move(native->pos() + QPoint(15, 10));
    int32_t kind = EVENT_NONE;
    for (int i = 0; i < 20 && kind != EVENT_WINDOW_MOVED; ++i) kind = poll_event(5);
    EXPECT_EQ(kind, EVENT_WINDOW_MOVED);
    EXPECT_EQ(event_source(), 2);
}

}  // namespace
