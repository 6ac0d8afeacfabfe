#include "runtime/gui/list_view_widget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "runtime/gui/gui_internal.h"

ListViewWidget::ListViewWidget(QWidget* parent, int32_t flags)
    : QTreeView(parent), model_(new QStandardItemModel(0, 0, this)), flags_(flags) {
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode((flags & LIST_MULTI_SELECT) ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior((flags & LIST_FULL_ROW_SELECT) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable((flags & LIST_REORDER_COLUMNS) != 0);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { on_selection_changed(); });
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) { on_item_changed(item); });
}

void ListViewWidget::set_grid_colour(const QColor& colour) {
    grid_colour_ = colour;
    viewport()->update();
}

void ListViewWidget::on_selection_changed() { post_gadget_event(this, EVENT_TYPE_ITEM_CHANGED); }

void ListViewWidget::on_item_changed(QStandardItem* item) {
    if (item->isCheckable()) post_gadget_event(this, EVENT_TYPE_ITEM_CHANGED);
}

void ListViewWidget::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (flags_ & LIST_GRID_LINES) draw_grid();
}

// A line under every row across the whole width, and one at every column's
// right edge from top to bottom.
void ListViewWidget::draw_grid() {
    QPainter painter(viewport());
    painter.setPen(grid_colour_.isValid() ? grid_colour_ : palette().color(QPalette::Button));
    const int width = viewport()->width();
    const int height = viewport()->height();
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QRect box = visualRect(model_->index(row, 0));
        if (box.top() > height) break;
        if (box.bottom() >= 0) painter.drawLine(0, box.bottom(), width, box.bottom());
    }
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        const int right = header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        if (right >= 0 && right < width) painter.drawLine(right, 0, right, height);
    }
}

// Mouse gestures count only on items; a drag counts from where it started.
bool ListViewWidget::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int32_t type = gesture_of(&gestures_, mouse);
        const QPoint at = type == EVENT_TYPE_DRAG_START ? QPoint(gestures_.press_x, gestures_.press_y)
                                                         : mouse->position().toPoint();
        if (type != GESTURE_NONE && indexAt(at).isValid()) post_gadget_event(this, type);
        break;
    }
    default:
        break;
    }
    return QTreeView::viewportEvent(event);
}
