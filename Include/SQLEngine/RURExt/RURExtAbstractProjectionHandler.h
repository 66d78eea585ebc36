#ifndef VIREO_SQLENGINE_RUREXTABSTRACTPROJECTIONHANDLER_H
#define VIREO_SQLENGINE_RUREXTABSTRACTPROJECTIONHANDLER_H

#include <map>

#include "SQLEngine/RURExt/IProjectionHandler.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAdd;
    class AEBooleanValueExpr;
    class AEColumn;
    class AECountStarAggrFunction;
    class AECustomScalarFn;
    class AEDivide;
    class AEIntervalLiteral;
    class AELiteral;
    class AEMultiply;
    class AENativeValueExpr;
    class AENegate;
    class AENull;
    class AEParameter;
    class AEScalarFn;
    class AESearchedCase;
    class AESimpleCase;
    class AESubtract;
    class AETable;
    class AEValueList;
    class AEValueSubQuery;
    class RURExtResultSet;

    // The base of a data store's projection handler. Every item of the list
    // is offered to the hook of its kind; an item refused whole has the
    // table columns it reads offered one by one, so that the engine can
    // still compute it over the store's result. Result columns are numbered
    // in offer order: each PassdownColumn takes the next one, and each item
    // taken whole by another hook takes the next one after its hook
    // returned true. With every item taken the projection becomes a table;
    // otherwise it stays over the store's table with its items re-read from
    // it. The new table takes the correlation name and column names of the
    // table it reads; over the one-row table of a query without FROM only
    // the aliases of the items name it.
    class RURExtAbstractProjectionHandler : public IProjectionHandler
    {
    public:
        ~RURExtAbstractProjectionHandler() override;

        Support::AutoPtr<AETable> Passdown(AEProject* in_node) override;

        // The table with every column and item accepted, or null to give up
        // (the tree then stays as it was).
        virtual Support::SharedPtr<RURExtResultSet> TakeResult() = 0;

        // The alias is null when the value is not directly under a rename.
        virtual bool PassdownAdd(AEAdd* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownBooleanValue(AEBooleanValueExpr* in_node, const Support::vireo_wstring* in_alias);
        // A column of the table is always taken; the answer is not used.
        virtual bool PassdownColumn(AEColumn* in_node, const Support::vireo_wstring* in_alias) = 0;
        virtual bool PassdownCountStarAggrFunction(AECountStarAggrFunction* in_node,
                                                   const Support::vireo_wstring* in_alias);
        virtual bool PassdownCustomScalarFn(AECustomScalarFn* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownDivide(AEDivide* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownIntervalLiteral(AEIntervalLiteral* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownLiteral(AELiteral* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownMultiply(AEMultiply* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownNativeValueExpr(AENativeValueExpr* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownNegate(AENegate* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownNull(AENull* in_node, const Support::vireo_wstring* in_alias);
        // Only a parameter whose value stays fixed while the statement runs.
        virtual bool PassdownParameter(AEParameter* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownScalarFn(AEScalarFn* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownSearchedCase(AESearchedCase* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownSimpleCase(AESimpleCase* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownSubtract(AESubtract* in_node, const Support::vireo_wstring* in_alias);
        virtual bool PassdownValueSubQuery(AEValueSubQuery* in_node, const Support::vireo_wstring* in_alias);

    protected:
        RURExtAbstractProjectionHandler();

    private:
        friend class RURExtProjectValPassdownVisitor;

        void PassdownValueExpr(AEValueList* in_list, vireo_uint16 in_index);

        void UpdateProjectList(AEValueList* in_list, vireo_uint16 in_index, AETable* in_resultTable);

        void UpdateCorrelationSpecAndRenamedColumns(const AEValueList& in_list, AETable& in_sourceTable,
                                                    Support::AutoPtr<AETable>& io_resultTable);

        // The result columns of items taken whole under an alias take the
        // alias; the others keep their names.
        void ApplyAliases(const AEValueList& in_list, Support::AutoPtr<AETable>& io_resultTable);

        vireo_uint16 m_nextResultColumn;
        // Source-table column -> result column.
        std::map<vireo_uint16, vireo_uint16> m_columnMap;
        // Projection-list position -> result column, for the items taken
        // whole.
        std::map<vireo_uint16, vireo_uint16> m_projectionMap;
        Support::SharedPtr<RURExtResultSet> m_table;
    };
}
}

#endif
