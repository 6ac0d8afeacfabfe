// The report list behind list view gadgets: a tree view without branches
// over a standard item model, a header with the column titles, optional
// grid lines drawn over the rows and columns, and clicks on items turned
// into gadget events.
#pragma once
#include <QStandardItemModel>
#include <QTreeView>

#include "runtime/gui/mouse_gestures.h"

class ListViewWidget final : public QTreeView {
public:
    ListViewWidget(QWidget* parent, int32_t flags);
    QStandardItemModel* items() const { return model_; }
    void set_grid_colour(const QColor& colour);   // invalid: the button-face colour

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void draw_grid();
    void on_selection_changed();
    void on_item_changed(QStandardItem* item);

    QStandardItemModel* model_;
    int32_t flags_;
    QColor grid_colour_;
    MouseGestures gestures_{};
};
