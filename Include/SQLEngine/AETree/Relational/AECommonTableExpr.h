#ifndef VIREO_SQLENGINE_AECOMMONTABLEEXPR_H
#define VIREO_SQLENGINE_AECOMMONTABLEEXPR_H

#include <vector>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"

namespace Vireo
{
namespace SQLEngine
{
    // A reference to one definition of a WITH clause, wherever a table name
    // resolved to it: every column question goes to the definition. It keeps
    // its own data-needed marks, one per column the definition had when the
    // reference was made, and passes none on: the optimizer's expansion of
    // the reference decides what a copy of the definition fetches.
    class AECommonTableExpr : public AETerminalExprT<AENamedRelationalExpr>
    {
    public:
        explicit AECommonTableExpr(const AEWithClause::CTERef& in_binding);

        ~AECommonTableExpr() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The copy keeps the binding and the marks.
        AECommonTableExpr* Clone() const override;

        AENodeType GetNodeType() const override;

        // Names the definition and the scope; a clause held by no scope node
        // raises SELogicErrorException.
        Support::vireo_wstring GetLogString() const override;

        // The same clause and definition, as they decide the rows.
        bool IsEqual(const AENode* in_another) const override;

        vireo_uint16 GetColumnCount() const override;

        // A column past the marks raises SEInvalidArgumentException.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;
        bool GetDataNeeded(vireo_uint16 in_column) const;

        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;

        // The correlation name, or without one the definition's name.
        void GetTableName(Support::vireo_wstring& out_tableName) const override;

        RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) override;

        AEWithClause::CTERef& GetCTERef()
        {
            return m_binding;
        }

        const AEWithClause::CTERef& GetCTERef() const
        {
            return m_binding;
        }

    private:
        AECommonTableExpr(const AECommonTableExpr& in_other);

        AEWithClause::CTERef m_binding;
        std::vector<bool> m_dataNeeded;
    };
}
}

#endif
