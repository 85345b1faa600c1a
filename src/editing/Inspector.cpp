#include "Inspector.h"

#include "model/Catalogue.h"
#include "model/CellCodes.h"
#include "model/Level.h"
#include "view/StatusLine.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qm {

namespace {

QString OwnerText(const std::string& code)
{
    switch (code.empty() ? '\0' : code.front()) {
    case '1': return QStringLiteral("Player 1 owned ");
    case '2': return QStringLiteral("Player 2 owned ");
    case '3': return QStringLiteral("Player 3 owned ");
    case '4': return QStringLiteral("Player 4 owned ");
    case 'N': return QStringLiteral("Claimable ");
    case 'H': return QStringLiteral("Hero owned ");
    default: return {};
    }
}

} // namespace

Inspector::Inspector(const Level& level, const Catalogue& catalogue, StatusLine& status, QWidget* parent)
    : QGroupBox(QStringLiteral("Block Statistics: 0,0"), parent),
      BType(new QLabel(QStringLiteral("Diggable Rock"), this)), List1(new QListWidget(this)),
      Command1(new QPushButton(QStringLiteral("Add Item"), this)), m_level(level), m_catalogue(catalogue),
      m_status(status)
{
    resize(FrameWidth, FrameHeight);
    BType->setGeometry(8, 18, 145, 16);
    BType->setAccessibleName(QStringLiteral("Block type"));
    List1->setGeometry(8, 36, 145, 84);
    List1->setAccessibleName(QStringLiteral("Items on this cell"));
    BType->setBuddy(List1);
    Command1->setGeometry(8, 124, 145, 23);
    QObject::connect(Command1, &QPushButton::clicked, [this] {
        if (addItemClicked)
            addItemClicked();
    });
}

QString Inspector::HoverText(int i) const
{
    const GridCell& c = m_level.grid.cell(i);
    const std::string key = ToUpper(CatalogueKeyOf(c.Code));
    QString text;
    for (const CatalogueEntry& e : m_catalogue.entries())
        if (ToUpper(e.Key) == key) {
            text = OwnerText(c.Code) + QString::fromStdString(e.Ref);
            break;
        }
    int items = 0;
    for (const Thing& t : m_level.things.all())
        if (t.OnBlock == i)
            ++items;
    if (items == 1)
        text += QStringLiteral(" with 1 item");
    else if (items > 1)
        text += QStringLiteral(" with %1 items").arg(items);
    return text;
}

void Inspector::HoverStatus(int i)
{
    if (i < 0 || i >= m_level.grid.GridCount())
        return;
    const QString text = HoverText(i);
    if (m_status.firstPanelText() != text)
        m_status.Echo(text);
    const GridCell& c = m_level.grid.cell(i);
    m_status.setCoordinates(QStringLiteral("%1,%2").arg(c.X).arg(c.Y));
}

void Inspector::Inspect(int i)
{
    if (i < 0 || i >= m_level.grid.GridCount())
        return;
    InspectCell = i;
    const GridCell& c = m_level.grid.cell(i);
    const std::string key = CatalogueKeyOf(c.Code);
    for (const CatalogueEntry& e : m_catalogue.entries())
        if (e.Key == key) {
            BType->setText(QString::fromStdString(e.Ref));
            break;
        }
    setTitle(QStringLiteral("Block Statistics: %1,%2").arg(c.X).arg(c.Y));
    List1->clear();
    for (const Thing& t : m_level.things.all())
        if (t.OnBlock == i)
            List1->addItem(QString::fromStdString(t.Description));
}

void Inspector::AppendItem(const QString& description)
{
    List1->addItem(description);
}

} // namespace qm
