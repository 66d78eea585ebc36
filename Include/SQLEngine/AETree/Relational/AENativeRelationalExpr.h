#ifndef VIREO_SQLENGINE_AENATIVERELATIONALEXPR_H
#define VIREO_SQLENGINE_AENATIVERELATIONALEXPR_H

#include <vector>

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class RURResultSetColumns;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEValueList;
    class RURExtNativeResultSet;

    // The relation of a pass-through query: the data store runs its own
    // text, handed the passing clause as named, typed parameters (the one
    // child, possibly empty). Its columns are those of the column-definition
    // clause or, without one, those the store reports for the parameters.
    class AENativeRelationalExpr : public AERelationalExpr
    {
    public:
        // Takes the list, the names and the columns; in_paramMetadata comes
        // back empty. An empty column list asks the store for the columns.
        AENativeRelationalExpr(const Support::SharedPtr<RURExtNativeResultSet>& in_nativeResultSet,
                               Support::AutoPtr<AEValueList> in_paramList,
                               Support::AutoVector<Support::SqlTypeMetadata>& in_paramMetadata,
                               std::vector<Support::vireo_wstring> in_paramNames,
                               Support::AutoPtr<RUR::RURResultSetColumns> in_columns);

        ~AENativeRelationalExpr() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Shares the result set; owns copies of the parameters, their types
        // and the columns. Not validated.
        AENativeRelationalExpr* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // The result set, the list and the columns must stand (else
        // AEInvalidAetException) and every parameter must have a type (SQL
        // error 111), then the parameters are validated.
        void Validate() override;

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        // Without columns: AEInvalidAetException.
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        AENativeRelationalExpr* GetAsNativeRelationalExpr() override;
        const AENativeRelationalExpr* GetAsNativeRelationalExpr() const override;

        // A column at or beyond the flags kept at construction fails the
        // assertion.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        bool HasParamsList() const
        {
            return !m_paramList.IsNull();
        }

        // None: SEInvalidOperationException.
        AEValueList* GetParamList() const;

        const std::vector<Support::vireo_wstring>& GetParamNames() const
        {
            return m_paramNames;
        }

        // Entry i types parameter i.
        Support::Span<const Support::SqlTypeMetadata* const> GetParamMetadata() const;

        const std::vector<vireo_uint8>& GetDataNeededColumns() const
        {
            return m_dataNeededCols;
        }

        // None: SEInvalidOperationException.
        const Support::SharedPtr<RURExtNativeResultSet>& GetNativeResultSet() const;

        // Before the statement runs: the store refreshes the parameter types,
        // then the columns it reports are derived again. Another column count
        // than before raises SELogicErrorException, unless the first
        // derivation gave none.
        void UpdateParameterMetadata();

    private:
        AENativeRelationalExpr(const AENativeRelationalExpr& in_other);

        void SetColumns();

        // m_columns becomes copies of in_columns's columns.
        void InitializeColumns(const RUR::IColumns& in_columns);

        Support::AutoPtr<AEValueList> m_paramList;
        Support::SharedPtr<RURExtNativeResultSet> m_nativeResultSet;
        Support::AutoVector<Support::SqlTypeMetadata> m_paramMetadata;
        Support::AutoPtr<RUR::IColumns> m_columns;
        std::vector<Support::vireo_wstring> m_paramNames;
        std::vector<vireo_uint8> m_dataNeededCols;
        bool m_columnsFromResultSet;
    };
}
}

#endif
