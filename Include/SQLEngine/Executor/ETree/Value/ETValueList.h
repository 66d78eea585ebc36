#ifndef VIREO_SQLENGINE_ETVALUELIST_H
#define VIREO_SQLENGINE_ETVALUELIST_H

#include "SQLEngine/Executor/ETree/ETNodeListT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/vireo_checked_delete.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    // A list of shared value expressions, such as the columns of a
    // projection or the insert column list. Single owner (AutoPtr).
    class ETValueList : public ETNodeListT<ETNode, ETValueExpr>
    {
    public:
        ETValueList();

        ~ETValueList() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // Opens every item in order; when one raises, closes the items
        // opened before it in reverse order (not the failing one) and raises
        // the same error again.
        void Open();

        // Closes, in order, exactly the items that are open.
        void Close();

        // True when every item is open (an empty list is).
        bool IsOpen() const;

        // Item in_index's IsOpen; an index not below the count fails the
        // assertion.
        bool IsOpen(vireo_int16 in_index) const
        {
            return GetNode(static_cast<vireo_uint32>(in_index)).IsOpen();
        }

        void Reset();

        // Update() of every item.
        void UpdateItems();

        // Item in_index's value; true when more of it remains. An index not
        // below the count fails the assertion.
        bool RetrieveData(vireo_uint32 in_index, Support::DataRequest& io_request)
        {
            return GetNode(in_index).RetrieveData(io_request);
        }

        bool MarkCell(vireo_uint32 in_index)
        {
            return GetNode(in_index).MarkCell();
        }

        // The item; an index not below the count fails the assertion.
        ETValueExpr* GetItem(vireo_uint32 in_index) const
        {
            return &GetNode(in_index);
        }

        // Gives up every item in order (an item held elsewhere lives on with
        // one reference fewer) and frees the item vector; the list is empty
        // after.
        void ReleaseItems();
    };
}

namespace Support
{
    // Every owner of a value list (AutoPtr's default deallocator among them)
    // deletes it here: the items are released in order, then the list goes.
    template <>
    inline void vireo_checked_delete<SQLEngine::ETValueList>(const SQLEngine::ETValueList* in_list)
    {
        if (nullptr == in_list)
        {
            return;
        }
        // Deleting is the one change made to an object passed as const.
        SQLEngine::ETValueList* list = const_cast<SQLEngine::ETValueList*>(in_list);
        list->ReleaseItems();
        delete list;
    }
}
}

#endif
