#ifndef VIREO_SQLENGINE_ETCORRELATEDVALUECACHE_H
#define VIREO_SQLENGINE_ETCORRELATEDVALUECACHE_H

#include <string>
#include <unordered_map>
#include <vector>

#include "SQLEngine/Executor/ETree/ETBoolean.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/IExecutionCache.h"
#include "SQLEngine/Executor/TemporaryTable/ETMemoryRoom.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
}

namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // What a correlated sub-query gave within one execution of its
    // statement, by the outer values it read: the key is the exact bytes
    // (and NULL marks) of the outer column values of the current row, so
    // that outer values that repeat give the kept values instead of another
    // run. A scalar sub-query keeps its one value, an EXISTS one NULL for a
    // row or none, a quantified comparison or an IN the values of the rows
    // it compared, in their order, all of them or those up to the row that
    // decided (a later left value that they do not decide runs it again),
    // and beside them the answers it gave for the left values met with the
    // key, so that outer rows repeating both read no kept value at all.
    // The materializer builds one only for a sub-query whose rows depend on
    // nothing else but the statement's parameters and data, which an
    // execution does not change; the statement's memory manager clears it as
    // each execution begins and ends. Its room comes from the process-wide
    // memory manager, as the stores' does, and stops growing when that
    // refuses more: the values it cannot keep are computed every time.
    // One thread; nothing locks.
    class ETCorrelatedValueCache : public IExecutionCache
    {
    public:
        // A kept value: its NULL mark and its bytes.
        struct Value
        {
            bool m_isNull;
            std::string m_bytes;
        };

        // The values kept for one key, in the order they came.
        typedef std::vector<Value> Values;

        // What is kept for one key: its values, whether they are all the
        // sub-query's rows, and the room they take.
        struct Kept
        {
            Values m_values;
            bool m_isWhole;
            vireo_uint64 m_cost;
        };

        // in_outerValues: the references to the outer columns the sub-query
        // reads, which need no opening, with their types (in the same
        // order; cloned). The memory context must outlive the cache. An
        // empty list or lists of different lengths raise
        // SEInvalidArgumentException.
        ETCorrelatedValueCache(std::vector<Support::SharedPtr<ETValueExpr>> in_outerValues,
                               const std::vector<const Support::SqlTypeMetadata*>& in_types,
                               const RUR::IMemoryContext& in_memoryContext);

        ~ETCorrelatedValueCache() override;

        // Reads the outer values of the current row into the key; false when
        // one of them is too long to be a key (its value is then computed as
        // if there were no cache).
        bool ReadKey();

        // What is kept for the key read last; null when nothing is.
        const Kept* Find() const;

        // Whether values may still be kept: false after the memory manager
        // refused room, until Clear.
        bool CanKeep() const
        {
            return !m_room.IsRefused();
        }

        // Starts the values of the key read last, none so far; false, with
        // nothing to keep for the key, when the memory manager grants no
        // room for it.
        bool BeginValues();

        // Adds the whole value to those begun; false, with nothing to keep
        // for the key, when the memory manager grants no room for it.
        bool AddValue(Support::SqlData& in_value);

        // The same for a NULL.
        bool AddNull();

        // Keeps the values begun and added for the key read last, in place
        // of those kept for it before; in_isWhole when they are all the
        // sub-query's rows. Only after BeginValues and AddValue all answered
        // true (assertion).
        void KeepValues(bool in_isWhole);

        // Keeps the one value for the key read last, as all there is; false,
        // with nothing kept, when the memory manager grants no room for it.
        bool Keep(Support::SqlData& in_value);

        // The answer kept for the key read last and the left value (a
        // predicate's, in the type it compares in); false when none is.
        bool FindAnswer(Support::SqlData& in_left, ETBooleanValue& out_answer);

        // Keeps the answer for the key read last and the left value
        // FindAnswer was asked for last; nothing when the memory manager
        // grants no room, or the left value is too long to be a key.
        void KeepAnswer(ETBooleanValue in_answer);

        // Forgets every value and gives their memory back.
        void Clear();

        // Clear.
        void ForgetExecution() override;

    private:
        ETCorrelatedValueCache(const ETCorrelatedValueCache&) = delete;
        ETCorrelatedValueCache& operator=(const ETCorrelatedValueCache&) = delete;

        // Room for in_cost more bytes of the values begun; false, and they
        // are dropped, when the memory manager refuses it.
        bool Reserve(vireo_uint64 in_cost);

        // Drops the values begun and gives back their room.
        void DropPending();

        // AddValue's and AddNull's: the bytes are read only when not NULL.
        bool Add(bool in_isNull, const void* in_bytes, vireo_uint32 in_length);

        std::vector<Support::SharedPtr<ETValueExpr>> m_outerValues;
        // One per outer value, in its type, reused row after row.
        std::vector<Support::DataRequest> m_requests;
        // Reused: a key that was read does not allocate again.
        std::string m_key;
        std::unordered_map<std::string, Kept> m_kept;
        // By key and left value; m_answerKey is that of FindAnswer's last
        // left value, empty when it can be no key.
        std::unordered_map<std::string, ETBooleanValue> m_answers;
        std::string m_answerKey;
        // The values begun for the key read last, and the room they took.
        Values m_pending;
        vireo_uint64 m_pendingCost;
        // Taken by the kept values and those begun.
        ETMemoryRoom m_room;
    };
}
}

#endif
