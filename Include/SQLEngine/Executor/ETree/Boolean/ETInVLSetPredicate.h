#ifndef VIREO_SQLENGINE_ETINVLSETPREDICATE_H
#define VIREO_SQLENGINE_ETINVLSETPREDICATE_H

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENode;

    // value IN (item, ...) where every item keeps one value through an
    // execution (literals and markers), decided by a set of the items'
    // values in the type of the predicate (ETInVLSetPredicateT) instead of
    // one equality per item. The items are read as rows need them, in list
    // order and each once: a row reads the items not read yet up to its
    // first equal one, so it raises an item's error exactly where the OR of
    // the equalities would, and the set is whole from the first row that
    // equals none. The markers the items read set a flag when they get new
    // values, and the set is then read again from the first item.
    class ETInVLSetPredicate : public ETInVLPredicate
    {
    public:
        // Whether a set serves in_metadata's type: every comparison value
        // type, and the character types under SQL's NULL semantics (not when
        // the data engine takes NULL as the empty string).
        static bool Serves(const Support::SqlTypeMetadata& in_metadata, bool in_emptyIsNull);

        // The node for a type Serves accepts, over in_list's items (whose
        // algebraic list in_items names the markers they read; null for
        // none), comparing characters by in_column's collation. A null
        // operand raises SEInvalidArgumentException; a type Serves refuses
        // fails the assertion "Serves(in_metadata, false)".
        static Support::AutoPtr<ETBooleanExpr> MakeNew(const Support::SqlTypeMetadata& in_metadata,
                                                       const RUR::RURColumnMetadata& in_column,
                                                       Support::SharedPtr<ETValueExpr> in_left,
                                                       Support::AutoPtr<ETValueList> in_list, AENode* in_items);

        ~ETInVLSetPredicate() override;

        // "ETInVLSetPredicate".
        Support::vireo_wstring GetLogString() const override;

    protected:
        ETInVLSetPredicate(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                           Support::AutoPtr<ETValueList> in_list, AENode* in_items);

        // True once after a marker of the items changed (and before the
        // first row): the items are all unread again.
        bool TakeItemsChanged();

        // The list's items, counted once: the list is the node's own and
        // keeps its items.
        vireo_uint32 ItemCount() const
        {
            return m_itemCount;
        }

        bool HasUnreadItem() const
        {
            return m_read < m_itemCount;
        }

        // The first unread item into the right buffer, its NULL flag and
        // length cleared first. Its errors pass through and leave it unread.
        Support::SqlData& RetrieveItem();

        // The item RetrieveItem gave is read.
        void ItemRead(bool in_isNull)
        {
            m_nullItemRead = m_nullItemRead || in_isNull;
            ++m_read;
        }

        bool NullItemRead() const
        {
            return m_nullItemRead;
        }

    private:
        class Listener : public ETCacheInvalidationListener
        {
        };

        Listener m_itemsChanged;
        vireo_uint32 m_itemCount;
        vireo_uint32 m_read;
        bool m_nullItemRead;
    };
}
}

#endif
