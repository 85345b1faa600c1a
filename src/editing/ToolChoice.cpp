/*
 * Builds the five map-tool actions, each with an icon drawn in code, a one-letter shortcut and a
 * tool tip, and keeps them in an array indexed by the PaintTool value. Triggering an action calls
 * choose, which sets both the check mark and m_current. The actions share one exclusive group, so
 * checking one unchecks the rest.
 */
#include "ToolChoice.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace qm {

namespace {

// Small line drawings of our own, so the tools need no picture files.
QIcon DrawIcon(PaintTool tool) {
    // A 24 by 24 transparent canvas, so every drawing below uses coordinates from 0 to 24.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 44), accent(214, 160, 40);
    p.setPen(QPen(ink, 1.6));
    // Each of the five tools has a case; any other value gets only the transparent pixmap.
    switch (tool) {
    case PaintTool::Pencil: {
        QPainterPath body;
        body.moveTo(5, 19);
        body.lineTo(7, 14);
        body.lineTo(17, 4);
        body.lineTo(20, 7);
        body.lineTo(10, 17);
        body.closeSubpath();
        p.setBrush(accent);
        p.drawPath(body);
        p.drawLine(QPointF(7, 14), QPointF(10, 17));
        break;
    }
    // A plain filled box, with no outline other than the ink pen.
    case PaintTool::Rectangle:
        p.setBrush(accent);
        p.drawRect(QRectF(4.5, 6.5, 15, 11));
        break;
    case PaintTool::Fill: {
        QPainterPath bucket;
        bucket.moveTo(6, 9);
        bucket.lineTo(14, 4);
        bucket.lineTo(19, 12);
        bucket.lineTo(11, 17);
        bucket.closeSubpath();
        p.setBrush(accent);
        p.drawPath(bucket);
        p.setBrush(QColor(60, 120, 210));
        p.drawEllipse(QPointF(19, 18), 2.2, 3);
        break;
    }
    case PaintTool::Picker:
        p.setBrush(accent);
        p.drawLine(QPointF(5, 19), QPointF(13, 11));
        p.drawRoundedRect(QRectF(13, 4, 6, 9), 2, 2);
        p.drawEllipse(QPointF(5, 19), 1.5, 1.5);
        break;
    // The dashed pen is set only for the frame, then put back to the solid pen before the flagpole
    // is drawn.
    case PaintTool::ActionPoints:
        // A dashed area with a flag in it.
        p.setPen(QPen(ink, 1.4, Qt::DashLine));
        p.drawRect(QRectF(3.5, 5.5, 17, 14));
        p.setPen(QPen(ink, 1.6));
        p.drawLine(QPointF(9, 17), QPointF(9, 8));
        p.setBrush(QColor(70, 170, 230));
        p.drawPolygon(QPolygonF{QPointF(9, 8), QPointF(16, 10), QPointF(9, 12.5)});
        break;
    }
    return QIcon(pixmap);
}

} // namespace

// Each spec's tip is used both as the hover tip and as the status bar text, so the two always
// match.
ToolChoice::ToolChoice(QObject* parent) : QObject(parent) {
    struct Spec {
        PaintTool tool;
        const char* name;
        const char* key;
        const char* tip;
    };
    const Spec specs[] = {
        {PaintTool::Pencil, "Pencil", "B", "Pencil (B): click or drag to paint squares"},
        {PaintTool::Rectangle, "Rectangle", "R",
         "Rectangle (R): drag to paint a rectangle; Shift makes a square, Esc or the right button cancels"},
        {PaintTool::Fill, "Fill", "F", "Fill (F): paint the connected area of squares like the one clicked"},
        {PaintTool::Picker, "Picker", "I",
         "Picker (I): take a square's block and owner into the palette (Alt+click with any tool)"},
        {PaintTool::ActionPoints, "Action Points", "A",
         "Action Points (A): drag to make an action point; click one to select it, drag it to move it, drag "
         "its "
         "handles to resize it, Delete removes it"},
    };
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // The order of specs sets only the order in which actions are added to the group; the array
    // slot comes from the tool itself.
    for (const Spec& spec : specs) {
        auto* a = new QAction(DrawIcon(spec.tool), QString::fromLatin1(spec.name), this);
        a->setCheckable(true);
        a->setShortcut(QKeySequence(QString::fromLatin1(spec.key)));
        a->setToolTip(QString::fromLatin1(spec.tip));
        a->setStatusTip(QString::fromLatin1(spec.tip));
        group->addAction(a);
        // The tool is copied into a local so the lambda captures it by value rather than holding a
        // reference to the loop variable.
        const PaintTool tool = spec.tool;
        connect(a, &QAction::triggered, this, [this, tool] { choose(tool); });
        // The cast turns the enum into an index from 0 to 4, which matches the array's five slots.
        m_actions[static_cast<size_t>(tool)] = a;
    }
    // Pencil starts checked to agree with m_current's default. setChecked does not emit triggered,
    // so choose is not run here.
    action(PaintTool::Pencil)->setChecked(true);
}

// This can be called from code as well as from an action. Setting the check mark keeps the tool
// bar in step, and the exclusive group unchecks the previous tool.
void ToolChoice::choose(PaintTool tool) {
    action(tool)->setChecked(true);
    m_current = tool;
}

} // namespace qm
