#ifndef VIREO_SQLENGINE_AESTATEMENT_H
#define VIREO_SQLENGINE_AESTATEMENT_H

#include <map>
#include <vector>

#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class ExecutedSQLInfo;
}

namespace SQLEngine
{
    class AEAlterTable;
    class AECreateIndex;
    class AECreateTable;
    class AECreateTableAsSelect;
    class AECreateView;
    class AEDropIndex;
    class AEDropTable;
    class AEDropView;
    class AEGrant;
    class AEInsert;
    class AEInsertDefaults;
    class AEMerge;
    class AEModifiedRows;
    class AENamedRelationalExpr;
    class AEParameter;
    class AEProcedureCall;
    class AEQuery;
    class AERevoke;
    class AERowCountStatement;
    class AESearchedDelete;
    class AESearchedUpdate;
    class AESearchedUpsert;
    class AESetCatalog;
    class AESetSchema;
    class AETable;
    class ETParameterData;

    // The root of every statement tree. Besides its operands (held by the
    // concrete class) it keeps what belongs to one prepared statement: the
    // execution data of its parameter markers, the expressions the
    // materializer made for one execution tree, and the tables and named
    // relations the statement reads. Reset returns it to its state before
    // materialization. A copy carries none of this.
    class AEStatement : public AENode
    {
    public:
        typedef std::map<vireo_uint16, Support::SharedPtr<ETParameterData>> ParameterDataMap;

        ~AEStatement() override;

        bool IsStatement() const override;
        AEStatement* GetAsStatement() override;
        const AEStatement* GetAsStatement() const override;

        // The statement's own down-casts: the class of that kind answers,
        // every other statement raises SEInvalidOperationException naming the
        // down-cast.
        virtual AEAlterTable* GetAsAlterTable();
        virtual const AEAlterTable* GetAsAlterTable() const;
        virtual AECreateIndex* GetAsCreateIndex();
        virtual const AECreateIndex* GetAsCreateIndex() const;
        virtual AECreateTable* GetAsCreateTable();
        virtual const AECreateTable* GetAsCreateTable() const;
        virtual AECreateTableAsSelect* GetAsCreateTableAsSelect();
        virtual const AECreateTableAsSelect* GetAsCreateTableAsSelect() const;
        virtual AECreateView* GetAsCreateView();
        virtual const AECreateView* GetAsCreateView() const;
        virtual AEDropIndex* GetAsDropIndex();
        virtual const AEDropIndex* GetAsDropIndex() const;
        virtual AEDropTable* GetAsDropTable();
        virtual const AEDropTable* GetAsDropTable() const;
        virtual AEDropView* GetAsDropView();
        virtual const AEDropView* GetAsDropView() const;
        virtual AEGrant* GetAsGrant();
        virtual const AEGrant* GetAsGrant() const;
        virtual AEInsert* GetAsInsert();
        virtual const AEInsert* GetAsInsert() const;
        virtual AEInsertDefaults* GetAsInsertDefaults();
        virtual const AEInsertDefaults* GetAsInsertDefaults() const;
        virtual AEMerge* GetAsMerge();
        virtual const AEMerge* GetAsMerge() const;
        virtual AEModifiedRows* GetAsModifiedRows();
        virtual const AEModifiedRows* GetAsModifiedRows() const;
        virtual AEProcedureCall* GetAsProcedureCall();
        virtual const AEProcedureCall* GetAsProcedureCall() const;
        virtual AEQuery* GetAsQuery();
        virtual const AEQuery* GetAsQuery() const;
        virtual AERevoke* GetAsRevoke();
        virtual const AERevoke* GetAsRevoke() const;
        virtual AERowCountStatement* GetAsRowCountStatement();
        virtual const AERowCountStatement* GetAsRowCountStatement() const;
        virtual AESearchedDelete* GetAsSearchedDelete();
        virtual const AESearchedDelete* GetAsSearchedDelete() const;
        virtual AESearchedUpdate* GetAsSearchedUpdate();
        virtual const AESearchedUpdate* GetAsSearchedUpdate() const;
        virtual AESearchedUpsert* GetAsSearchedUpsert();
        virtual const AESearchedUpsert* GetAsSearchedUpsert() const;
        virtual AESetCatalog* GetAsSetCatalog();
        virtual const AESetCatalog* GetAsSetCatalog() const;
        virtual AESetSchema* GetAsSetSchema();
        virtual const AESetSchema* GetAsSetSchema() const;

        // The kind of statement a result of it reports.
        virtual const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const = 0;

        // One entry per parameter marker, ascending.
        const ParameterDataMap& GetParameterDatas() const
        {
            return m_parameterDatas;
        }

        // The execution data of in_parameter's marker, shared by every
        // parameter node of that marker: made from the node's input on the
        // first call after Reset, handed out again afterwards without reading
        // the node. A failed read leaves the entry empty for the next call. A
        // null parameter fails the assertion.
        Support::SharedPtr<ETParameterData> GetOrCreateParameterData(AEParameter* in_parameter);

        // Keeps an expression the execution tree points at until Reset.
        void CacheValueExpr(const Support::SharedPtr<AEValueExpr>& in_expr);

        // The same, taking the expression over; an empty holder is ignored.
        void CacheBooleanExpr(Support::AutoPtr<AEBooleanExpr> in_expr);

        // The tables of the tree that a column reference reads, in walk
        // order, rebuilt on each call. Marks every referenced column of them
        // as needed, which the data engine relies on.
        const std::vector<AETable*>& GetReferencedTables();

        // The named relations of the tree that a column reference reads, in
        // walk order, rebuilt on each call; marks nothing.
        const std::vector<AENamedRelationalExpr*>& GetReferencedNamedRelations();

        // Drops the cached expressions and the parameter data and clears the
        // execution links of every value and relational node, so that the
        // tree can be materialized again.
        void Reset();

    protected:
        AEStatement();

        // An empty statement state.
        AEStatement(const AEStatement& in_other);

    private:
        Support::AutoVector<AEBooleanExpr> m_cachedBooleanExprs;
        std::vector<Support::SharedPtr<AEValueExpr>> m_cachedValueExprs;
        ParameterDataMap m_parameterDatas;
        std::vector<AETable*> m_referencedTables;
        std::vector<AENamedRelationalExpr*> m_referencedNamedRelations;
    };
}
}

#endif
