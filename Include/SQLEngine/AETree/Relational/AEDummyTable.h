#ifndef VIREO_SQLENGINE_AEDUMMYTABLE_H
#define VIREO_SQLENGINE_AEDUMMYTABLE_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The leaf that stands for the missing FROM clause of a query
    // specification: no columns and null names; its execution yields one
    // row. Any two are equal.
    class AEDummyTable : public AETerminalExprT<AENamedRelationalExpr>
    {
    public:
        AEDummyTable();

        ~AEDummyTable() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEDummyTable* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        bool IsEqual(const AENode* in_another) const override;
        vireo_uint16 GetColumnCount() const override;
        AEDummyTable* GetAsDummyTable() override;
        const AEDummyTable* GetAsDummyTable() const override;

        // Ignored: there is nothing to fetch.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;

        // Fails the assertion: there is no column to hand out.
        RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) override;

    private:
        AEDummyTable(const AEDummyTable& in_other);
    };
}
}

#endif
