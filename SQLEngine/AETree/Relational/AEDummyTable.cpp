/*
 * Acts as a relational leaf with no columns and no name. Since it carries no state of its own, two
 * such nodes compare equal on node type alone, and requests about needed columns have nothing to
 * act on.
 */
#include "SQLEngine/AETree/Relational/AEDummyTable.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEDummyTable::AEDummyTable()
    {
    }

    AEDummyTable::AEDummyTable(const AEDummyTable& in_other) : AETerminalExprT(in_other)
    {
    }

    AEDummyTable::~AEDummyTable()
    {
    }

    void AEDummyTable::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitDummyTable(this);
    }

    AEDummyTable* AEDummyTable::Clone() const
    {
        return new AEDummyTable(*this);
    }

    AENodeType AEDummyTable::GetNodeType() const
    {
        return AE_NT_RX_DUMMYTABLE;
    }

    vireo_wstring AEDummyTable::GetLogString() const
    {
        return vireo_wstring(L"AEDummyTable");
    }

    bool AEDummyTable::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        return AE_NT_RX_DUMMYTABLE == in_another->GetNodeType();
    }

    // Zero columns means that no column index is valid, which is why GetBaseColumn is not expected
    // to be reached.
    vireo_uint16 AEDummyTable::GetColumnCount() const
    {
        return 0;
    }

    AEDummyTable* AEDummyTable::GetAsDummyTable()
    {
        return this;
    }

    const AEDummyTable* AEDummyTable::GetAsDummyTable() const
    {
        return this;
    }

    void AEDummyTable::SetDataNeeded(vireo_uint16, bool)
    {
    }

    // Catalog, schema and table name are each overwritten with a default-constructed string, so a
    // caller's earlier value does not survive.
    void AEDummyTable::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        out_catalogName = vireo_wstring();
    }

    void AEDummyTable::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        out_schemaName = vireo_wstring();
    }

    void AEDummyTable::GetTableName(vireo_wstring& out_tableName) const
    {
        out_tableName = vireo_wstring();
    }

    RUR::IColumn* AEDummyTable::GetBaseColumn(vireo_uint16)
    {
        // Being reached at all means that a caller skipped the column count, so this asserts
        // instead of returning a column.
        VIREO_ASSERT_MSG(false, "%s", "Should never be called");
    }
}
}
