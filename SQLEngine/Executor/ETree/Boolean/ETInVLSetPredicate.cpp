/*
 * Chooses and builds the IN-list nodes that work with a set of values, and holds the reading state
 * they share. Serves tells whether a type can be handled this way, and MakeNew then creates the
 * node for the type's value set. The node counts the items already read and notes whether a NULL
 * was among them. When the items may have changed, TakeItemsChanged sends the reading back to the
 * start, and RetrieveItem loads the item at the current position into the right buffer.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETInVLSetPredicate.h"

#include <utility>

#include "RUR/ICollation.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLSetPredicateT.h"
#include "SQLEngine/SEValueTypeDispatch.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // Character data is served only while an empty string is not NULL: a character type gives true
    // with in_emptyIsNull false and false with it true. Value types are served under either
    // policy, binary and unknown types under neither.
    bool ETInVLSetPredicate::Serves(const Support::SqlTypeMetadata& in_metadata, bool in_emptyIsNull)
    {
        return DispatchBySqlType(in_metadata, [&](auto in_value) {
            typedef decltype(in_value) Value;
            using namespace SEValueKind;
            if constexpr (Is<Value, Character>())
            {
                return !in_emptyIsNull;
            }
            else
            {
                return !(Is<Value, Binary>() || Is<Value, LongBinary>() || Is<Value, Unknown>());
            }
        });
    }

    // The NULL policy is not a parameter, so the caller has to ask Serves with its own policy
    // first; the assertion below covers the type alone.
    Support::AutoPtr<ETBooleanExpr> ETInVLSetPredicate::MakeNew(const Support::SqlTypeMetadata& in_metadata,
                                                               const RUR::RURColumnMetadata& in_column,
                                                               Support::SharedPtr<ETValueExpr> in_left,
                                                               Support::AutoPtr<ETValueList> in_list,
                                                               AENode* in_items)
    {
        VIREO_ASSERT_MSG(Serves(in_metadata, false), "%s", "Serves(in_metadata, false)");
        return Support::AutoPtr<ETBooleanExpr>(DispatchBySqlType(in_metadata, [&](auto in_value) -> ETBooleanExpr* {
            typedef decltype(in_value) Value;
            using namespace SEValueKind;
            if constexpr (Is<Value, Character>())
            {
                // Only character sets need a collator, so a missing collation matters in this
                // branch alone.
                VIREO_ASSERT_MSG(!in_column.m_collation.IsNull(), "%s", "!in_column.m_collation.IsNull()");
                return new ETInVLSetPredicateT<ETCharValueSet>(
                    in_metadata, std::move(in_left), std::move(in_list), in_items,
                    in_column.m_collation->CreateCollator(in_metadata.GetEncoding()));
            }
            else if constexpr (Is<Value, Binary>() || Is<Value, LongBinary>() || Is<Value, Unknown>())
            {
                // The callable is compiled for every kind of type, so the kinds ruled out by the
                // assertion above still need a branch that builds nothing.
                return nullptr;
            }
            else
            {
                return new ETInVLSetPredicateT<ETTypedValueSetT<typename Value::Type>>(
                    in_metadata, std::move(in_left), std::move(in_list), in_items);
            }
        }));
    }

    // The base gets no functor, so its own Evaluate would raise at the first pair without a NULL;
    // a subclass has to answer by its own means. The item count is read through m_right because
    // in_list has been moved from by then.
    ETInVLSetPredicate::ETInVLSetPredicate(const Support::SqlTypeMetadata& in_metadata,
                                           Support::SharedPtr<ETValueExpr> in_left,
                                           Support::AutoPtr<ETValueList> in_list, AENode* in_items) :
        ETInVLPredicate(in_metadata, std::move(in_left), std::move(in_list), nullptr),
        m_itemCount(m_right->GetChildCount()),
        m_read(0),
        m_nullItemRead(false)
    {
        // Without in_items nothing is registered, and no marker in the items can then flag the set
        // as out of date.
        if (nullptr != in_items)
        {
            m_itemsChanged.RegisterDependencies(in_items, nullptr);
        }
    }

    ETInVLSetPredicate::~ETInVLSetPredicate()
    {
        // The flag stays registered: the markers belong to the same tree and
        // go with it.
    }

    Support::vireo_wstring ETInVLSetPredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"ETInVLSetPredicate");
    }

    // Reports a change once: the flag is cleared here, so a second call in a row returns false. A
    // caller that gets true must drop the values it has gathered, because with m_read back at 0
    // all items are read again.
    bool ETInVLSetPredicate::TakeItemsChanged()
    {
        if (!m_itemsChanged.IsCacheInvalid())
        {
            return false;
        }
        m_itemsChanged.SetCacheInvalid(false);
        m_read = 0;
        m_nullItemRead = false;
        return true;
    }

    // Needs m_read to be below the item count. It neither advances m_read nor notes a NULL; both
    // are left to the caller. The reference is to the shared right buffer, so the next call
    // overwrites the value.
    Support::SqlData& ETInVLSetPredicate::RetrieveItem()
    {
        Support::SqlData& item = *RightRequest().GetSqlData();
        // A literal writes its value without touching the flag.
        item.SetNull(false);
        // The length is cleared too, so a NULL item doesn't carry the length of the item before
        // it.
        item.SetLength(0);
        m_right->RetrieveData(m_read, RightRequest());
        return item;
    }
}
}
