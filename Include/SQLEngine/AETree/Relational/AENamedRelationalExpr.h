#ifndef VIREO_SQLENGINE_AENAMEDRELATIONALEXPR_H
#define VIREO_SQLENGINE_AENAMEDRELATIONALEXPR_H

#include <vector>

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoVector.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERenamedColumn;
    struct AEQTableName;

    // A relation that a statement can name and qualify columns with (a
    // table, the dummy table, a derived table, a common-table-expression
    // reference, PIVOT and UNPIVOT): its correlation name, an optional
    // override of its column names, and the two lookups of name resolution.
    //
    // A copy's override entries wrap the base columns of the relation it was
    // copied from, which must therefore outlive the copy's use of them.
    class AENamedRelationalExpr : public AERelationalExpr
    {
    public:
        ~AENamedRelationalExpr() override;

        bool IsNamed() const override;
        AENamedRelationalExpr* GetAsNamedRelationalExpr() override;
        const AENamedRelationalExpr* GetAsNamedRelationalExpr() const override;

        // The name parts as name resolution sees them; a part the relation
        // does not have is empty.
        virtual void GetCatalogName(Support::vireo_wstring& out_catalogName) const = 0;
        virtual void GetSchemaName(Support::vireo_wstring& out_schemaName) const = 0;
        virtual void GetTableName(Support::vireo_wstring& out_tableName) const = 0;

        // The relation's own column in_index, whatever its override; owned by
        // the relation. The subclass checks the range.
        virtual RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) = 0;

        // Override entry in_index (past the list, SEInvalidArgumentException)
        // or, without an override, the base column.
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) const;

        // A qualified name resolves only by its table part, against the
        // correlation name when there is one; a miss with a qualifier raises
        // SQL error 127, two matching columns SQL error 75.
        bool FindQColumn(const AEQColumnName& in_qColName, bool in_caseSensitive,
                         bool in_quotedCaseSensitive, AEColumnInfo& io_info) override;

        // Whether in_name designates this relation: quoted parts compare with
        // in_quotedCaseSensitive, the others with in_caseSensitive; an empty
        // schema or catalog matches anything. An empty table part raises
        // SEInvalidArgumentException.
        bool MatchName(const AEQTableName& in_name, bool in_caseSensitive,
                       bool in_quotedCaseSensitive) const;

        void SetCorName(const Support::vireo_wstring& in_corName);

        // Null until set.
        const Support::vireo_wstring& GetCorName() const
        {
            return m_corName;
        }

        // The three name parts; the quoted flags stay as they are.
        void GetQTableName(AEQTableName& out_name) const;

        bool HasRenamedColumns() const;

        // The override's names in column order; empty without an override.
        void GetColumnNames(std::vector<Support::vireo_wstring>& out_names) const;

        // Presents column i under in_renamedColumns[i]. A list of another
        // length raises SQL error 117 and keeps the old override.
        void OverrideColumnNames(const std::vector<Support::vireo_wstring>& in_renamedColumns);
        void OverrideColumnNames(const std::vector<Support::vireo_wstring>& in_renamedColumns, bool);

        // Takes over in_source's correlation name (unless empty) and, when it
        // has an override, the names of its override entries in_columnMap[i]
        // as column i's. A null source, a map not as long as the relation's
        // columns, or an entry past the source's override raises
        // SEInvalidArgumentException; the name may already be taken over.
        void OverrideCorrelationSpec(const AENamedRelationalExpr* in_source,
                                     const std::vector<vireo_uint16>& in_columnMap);

        // The same with the identity map.
        void OverrideCorrelationSpec(const AENamedRelationalExpr* in_source);

    protected:
        AENamedRelationalExpr();

        // Copies the correlation name and the override (wrapping the same
        // base columns with copies of the metadata).
        AENamedRelationalExpr(const AENamedRelationalExpr& in_other);

    private:
        void ClearRenamedColumns();
        void AppendRenamedColumn(vireo_uint16 in_index, const Support::vireo_wstring& in_name);

        Support::vireo_wstring m_corName;
        Support::AutoVector<AERenamedColumn> m_renamedColumns;
    };
}
}

#endif
