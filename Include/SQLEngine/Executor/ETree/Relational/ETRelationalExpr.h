#ifndef VIREO_SQLENGINE_ETRELATIONALEXPR_H
#define VIREO_SQLENGINE_ETRELATIONALEXPR_H

#include <vector>

#include "RUR/IBookmarkable.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETree/ETExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace RUR
{
    class IColumn;
    class IColumns;
}

namespace SQLEngine
{
    class ETCacheInvalidationListener;
    class ETJoin;
    class ETTable;
    class ETUpdatableRelationalExpr;

    // A pull-model relational operator: opened with a context, moved row by
    // row, read column by column on the row it stands on, reset to deliver
    // its rows again, closed. A single parent owns it (AutoPtr). Operators
    // move their inputs through Move, never DoMove, so that every move
    // invalidates what was cached over the input.
    class ETRelationalExpr : public ETExpr, public RUR::IBookmarkable
    {
    public:
        // The open context: a plain value. The default is forward-only with
        // no row limit.
        class Context
        {
        public:
            Context() : m_cursorType(RUR::RUR_FORWARD_ONLY), m_rowLimit(0), m_hasRowLimit(false)
            {
            }

            // With a row limit: the most rows the consumer will ask for.
            Context(RUR::RURCursorType in_cursorType, vireo_uint64 in_rowLimit) :
                m_cursorType(in_cursorType), m_rowLimit(in_rowLimit), m_hasRowLimit(true)
            {
            }

            RUR::RURCursorType GetCursorType() const
            {
                return m_cursorType;
            }

            void SetCursorType(RUR::RURCursorType in_cursorType)
            {
                m_cursorType = in_cursorType;
            }

            bool HasRowLimit() const
            {
                return m_hasRowLimit;
            }

            // Without a row limit: SEInvalidOperationException ("GetRowLimit").
            vireo_uint64 GetRowLimit() const;

            void SetRowLimit(vireo_uint64 in_rowLimit)
            {
                m_rowLimit = in_rowLimit;
                m_hasRowLimit = true;
            }

            void ClearRowLimit()
            {
                m_rowLimit = 0;
                m_hasRowLimit = false;
            }

        private:
            RUR::RURCursorType m_cursorType;
            vireo_uint64 m_rowLimit;
            bool m_hasRowLimit;
        };

        // Closes an open expression when the scope ends, on every exit path.
        class Closer
        {
        public:
            // The expression must be open (assertion "in_relationalExpr.IsOpen()").
            explicit Closer(ETRelationalExpr& in_relationalExpr);

            ~Closer();

        private:
            Closer(const Closer&) = delete;
            Closer& operator=(const Closer&) = delete;

            ETRelationalExpr& m_relationalExpr;
        };

        ~ETRelationalExpr() override;

        bool IsRelationalExpr() const override;

        // Tells the operators below that this expression is read once, so
        // that droppable row caches go; the base passes it to every
        // relational child.
        virtual void DisableCacheSelectivelyInSubtree();

        // Afterwards the expression stands before its first row.
        virtual void Open(const Context& in_context) = 0;

        virtual bool IsJoinExpr();

        virtual bool IsUpdatableRelationalExpr() const;

        // The down-casts; on another kind SEInvalidOperationException naming
        // the operation.
        virtual ETTable* GetAsTable();
        virtual ETUpdatableRelationalExpr* GetAsUpdatableRelationalExpr();
        virtual ETJoin* GetAsJoin();

        // Output column in_column (zero-based); owned by the relation.
        virtual RUR::IColumn* GetColumn(vireo_uint16 in_column) = 0;

        virtual RUR::IColumns* GetColumns() = 0;

        virtual vireo_uint16 GetColumnCount() = 0;

        // Whether the consumer needs the column's data; the base says true.
        virtual bool GetDataNeeded(vireo_uint16 in_column);

        // True with the count when it is known without reading the rows.
        virtual bool GetRowCount(vireo_uint64& out_rowCount) = 0;

        virtual bool IsOffsetSupported() = 0;

        // The column's value in the current row from the request's offset, up
        // to its maximum size (a NULL by the holder's null flag); true when
        // more of the value remains.
        virtual bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) = 0;

        // Asks that the cell be read again from its beginning; whether the
        // request was taken.
        virtual bool MarkCell(vireo_uint16 in_column) = 0;

        // Lets a consumer that kept bookmarks open the expression again after
        // it was closed: flags every relational node of the subtree, unless
        // this one is flagged already.
        virtual void SetCanReopenAfterClose();

        // Moves as the request says; true when the expression then stands on
        // a row. Past the end, false, and false again on further moves.
        virtual bool DoMove(const ETMoveRequest& in_request) = 0;

        // DoMove, then the registered listeners are marked, after a false
        // move too.
        bool Move(const ETMoveRequest& in_request)
        {
            const bool result = DoMove(in_request);
            if (!m_listeners.empty())
            {
                NotifyCacheInvalidationListeners();
            }
            return result;
        }

        // GotoBookmark, then the registered listeners are marked, as Move
        // marks them: what they keep of the row that stood before (a seek
        // condition, a correlated sub-query's answer) is not the new row's.
        // Nodes and temporary tables position a relation through it.
        bool MoveToBookmark(const unsigned char* in_bookmark)
        {
            const bool result = GotoBookmark(in_bookmark);
            if (!m_listeners.empty())
            {
                NotifyCacheInvalidationListeners();
            }
            return result;
        }

        // Sets the cache-invalid flag of every registered listener.
        void NotifyCacheInvalidationListeners();

        // Adds the listener unless it is registered already; not owned. A
        // null listener raises SEInvalidArgumentException.
        void RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener);

        bool CanReopenAfterClose() const
        {
            return m_canReopenAfterClose;
        }

        // Has the operators below that keep rows (a sort, a join's sides, a
        // group) tag each kept row with the warnings computing it raised
        // (ETRowWarnings), for PostRowWarnings to post with the row's fetch;
        // true when one does. Asked only over a result set's tree, before it
        // opens: elsewhere a kept row's warnings come as it is computed. The
        // base passes nothing on.
        virtual bool EnableRowWarnings();

        // Posts again the tags of the kept rows that the current row is made
        // of. The base posts nothing.
        virtual void PostRowWarnings();

    protected:
        ETRelationalExpr();

        // The two above for an operator whose current row is made of the
        // current rows of all its relational children.
        bool EnableChildRowWarnings();
        void PostChildRowWarnings();

    private:
        ETRelationalExpr(const ETRelationalExpr&) = delete;
        ETRelationalExpr& operator=(const ETRelationalExpr&) = delete;

        bool m_canReopenAfterClose;
        std::vector<ETCacheInvalidationListener*> m_listeners;
    };
}
}

#endif
