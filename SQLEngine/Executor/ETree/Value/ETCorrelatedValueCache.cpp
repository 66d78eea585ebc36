/*
 * Remembers results worked out for a combination of outer values, so that a later row with the
 * same combination can reuse them. ReadKey must succeed first, as it builds the key under which
 * Find, KeepValues and FindAnswer work. Values are gathered in a pending list by BeginValues and
 * AddValue or AddNull, then moved into the map by KeepValues. FindAnswer and KeepAnswer do the
 * same for a boolean answer that also depends on a left value. Everything kept is charged to one
 * shared memory room, and a refusal means the result is simply not kept.
 */
#include "SQLEngine/Executor/ETree/Value/ETCorrelatedValueCache.h"

#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CORRELATED_VALUE_CACHE_FILE = "Executor/ETree/Value/ETCorrelatedValueCache";

        // A character or binary outer value longer than this is no key: a
        // row that reads one computes its value.
        const vireo_int32 KEY_PART_LIMIT = 4096;

        // What a key's values cost beside the key and their bytes: the
        // map's node and bucket and the list, and each value's own parts.
        const vireo_uint64 KEY_OVERHEAD = 96;
        const vireo_uint64 VALUE_OVERHEAD = 48;
        const vireo_uint64 ANSWER_OVERHEAD = 64;

        // Adds the four raw bytes of the length. Their byte order does not matter, as keys are
        // compared only within this cache.
        void AppendLength(std::string& io_key, vireo_uint32 in_length)
        {
            io_key.append(reinterpret_cast<const char*>(&in_length), sizeof(in_length));
        }
    }

    ETCorrelatedValueCache::ETCorrelatedValueCache(std::vector<SharedPtr<ETValueExpr>> in_outerValues,
                                                   const std::vector<const SqlTypeMetadata*>& in_types,
                                                   const RUR::IMemoryContext& in_memoryContext) :
        m_outerValues(std::move(in_outerValues)),
        m_pendingCost(0),
        m_room(in_memoryContext, ETMemoryRoom::NO_MOST)
    {
        // At least one outer value is needed, and each must have its type at the same position.
        if (m_outerValues.empty() || (m_outerValues.size() != in_types.size()))
        {
            SE_THROW_INVALID_ARG(CORRELATED_VALUE_CACHE_FILE);
        }
        m_requests.reserve(in_types.size());
        for (size_t i = 0; i < in_types.size(); ++i)
        {
            if (m_outerValues[i].IsNull() || (nullptr == in_types[i]))
            {
                SE_THROW_INVALID_ARG(CORRELATED_VALUE_CACHE_FILE);
            }
            m_requests.emplace_back(*in_types[i], true);
            if (in_types[i]->IsCharacterOrBinaryType())
            {
                // One byte more than a key part may hold tells a value too
                // long from one that just fits.
                m_requests.back().SetMaxSize(KEY_PART_LIMIT + 1);
            }
            else
            {
                m_requests.back().SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            }
        }
    }

    ETCorrelatedValueCache::~ETCorrelatedValueCache()
    {
    }

    // Builds m_key from the current outer values. A NULL adds one byte; any other value adds a
    // marker, its length and its bytes, so a 4-byte value takes 1 + 4 + 4 = 9. The lengths keep
    // "ab", "c" apart from "a", "bc". On false the key may be half built and must not be used.
    bool ETCorrelatedValueCache::ReadKey()
    {
        m_key.clear();
        for (size_t i = 0; i < m_outerValues.size(); ++i)
        {
            DataRequest& request = m_requests[i];
            SqlData& value = *request.GetSqlData();
            // The holder is reused from row to row, so a NULL left by an earlier row is wiped
            // first.
            value.SetNull(false);
            if (m_outerValues[i]->RetrieveData(request))
            {
                return false;
            }
            if (value.IsNull())
            {
                m_key.push_back('\0');
                continue;
            }
            const vireo_uint32 length = value.GetLength();
            // The request allows 4097 bytes, so a value of just that size can arrive here and is
            // turned down; 4096 still passes.
            if (length > static_cast<vireo_uint32>(KEY_PART_LIMIT) && value.GetMetadata()->IsCharacterOrBinaryType())
            {
                return false;
            }
            m_key.push_back('\1');
            AppendLength(m_key, length);
            m_key.append(static_cast<const char*>(value.GetBuffer()), length);
        }
        return true;
    }

    // Returns null if nothing is kept for the key. The pointer leads into the map: it stays valid
    // as other keys are added, but KeepValues on the same key changes what it shows, and Clear
    // ends it.
    const ETCorrelatedValueCache::Kept* ETCorrelatedValueCache::Find() const
    {
        const std::unordered_map<std::string, Kept>::const_iterator found = m_kept.find(m_key);
        return (m_kept.end() == found) ? nullptr : &found->second;
    }

    // Starts a new list for the current key, giving back the room of any list that was never kept.
    // The key is charged here, each value as it is added.
    bool ETCorrelatedValueCache::BeginValues()
    {
        DropPending();
        return Reserve(static_cast<vireo_uint64>(m_key.size()) + KEY_OVERHEAD);
    }

    bool ETCorrelatedValueCache::AddValue(SqlData& in_value)
    {
        return in_value.IsNull() ? AddNull() : Add(false, in_value.GetBuffer(), in_value.GetLength());
    }

    bool ETCorrelatedValueCache::AddNull()
    {
        return Add(true, nullptr, 0);
    }

    // Room is taken before the bytes are copied. On false the whole pending list is gone, so the
    // caller must stop adding and not call KeepValues.
    bool ETCorrelatedValueCache::Add(bool in_isNull, const void* in_bytes, vireo_uint32 in_length)
    {
        const vireo_uint32 length = in_isNull ? 0 : in_length;
        if (!Reserve(static_cast<vireo_uint64>(length) + VALUE_OVERHEAD))
        {
            return false;
        }
        Value value;
        value.m_isNull = in_isNull;
        // An empty value skips the copy but stays distinct from NULL through m_isNull.
        if (0 != length)
        {
            value.m_bytes.assign(static_cast<const char*>(in_bytes), length);
        }
        m_pending.push_back(std::move(value));
        return true;
    }

    // m_pendingCost sums what the pending list has taken, so that DropPending can return exactly
    // that much.
    bool ETCorrelatedValueCache::Reserve(vireo_uint64 in_cost)
    {
        if (!m_room.Take(in_cost))
        {
            DropPending();
            return false;
        }
        m_pendingCost += in_cost;
        return true;
    }

    void ETCorrelatedValueCache::DropPending()
    {
        m_pending.clear();
        m_room.Give(m_pendingCost);
        m_pendingCost = 0;
    }

    // Files the pending list under the current key, replacing an earlier one. in_isWhole is stored
    // with it for whoever finds the entry.
    void ETCorrelatedValueCache::KeepValues(bool in_isWhole)
    {
        VIREO_ASSERT(!m_room.IsRefused());
        Kept& kept = m_kept[m_key];
        // What the key kept before gives its room to what replaces it.
        m_room.Give(kept.m_cost);
        kept.m_values = std::move(m_pending);
        kept.m_isWhole = in_isWhole;
        kept.m_cost = m_pendingCost;
        m_pending.clear();
        // Zeroed without Give, because the charge now belongs to the kept entry; otherwise the
        // next DropPending would return it a second time.
        m_pendingCost = 0;
    }

    // Shortcut for a single value. With a 9-byte key and a 4-byte value it takes 9 + 96 for the
    // key and 4 + 48 for the value, 157 in all.
    bool ETCorrelatedValueCache::Keep(SqlData& in_value)
    {
        if (!BeginValues() || !AddValue(in_value))
        {
            return false;
        }
        KeepValues(true);
        return true;
    }

    // Looks up the answer for the current key and this left value. On a miss m_answerKey stays set
    // for the KeepAnswer that follows, so no other FindAnswer may come between.
    bool ETCorrelatedValueCache::FindAnswer(SqlData& in_left, ETBooleanValue& out_answer)
    {
        m_answerKey.clear();
        if (in_left.IsNull())
        {
            m_answerKey.assign(m_key).push_back('\0');
        }
        else
        {
            const vireo_uint32 length = in_left.GetLength();
            if ((length > static_cast<vireo_uint32>(KEY_PART_LIMIT)) &&
                in_left.GetMetadata()->IsCharacterOrBinaryType())
            {
                // Leaves m_answerKey empty, which makes the next KeepAnswer do nothing.
                return false;
            }
            // The left value needs no length: it comes last, and the parts of m_key before it mark
            // their own ends.
            m_answerKey.assign(m_key).push_back('\1');
            m_answerKey.append(static_cast<const char*>(in_left.GetBuffer()), length);
        }
        const std::unordered_map<std::string, ETBooleanValue>::const_iterator found = m_answers.find(m_answerKey);
        if (m_answers.end() == found)
        {
            return false;
        }
        out_answer = found->second;
        return true;
    }

    void ETCorrelatedValueCache::KeepAnswer(ETBooleanValue in_answer)
    {
        // Without room the answer is dropped silently and will be computed again.
        if (m_answerKey.empty() || !m_room.Take(static_cast<vireo_uint64>(m_answerKey.size()) + ANSWER_OVERHEAD))
        {
            return;
        }
        m_answers.emplace(m_answerKey, in_answer);
    }

    void ETCorrelatedValueCache::Clear()
    {
        // Swapping with an empty map also releases the bucket memory, which clear() may hold on
        // to.
        std::unordered_map<std::string, Kept>().swap(m_kept);
        std::unordered_map<std::string, ETBooleanValue>().swap(m_answers);
        m_answerKey.clear();
        Values().swap(m_pending);
        // Set to 0 rather than given back, since the room itself is cleared as a whole next.
        m_pendingCost = 0;
        m_room.Clear();
    }

    void ETCorrelatedValueCache::ForgetExecution()
    {
        Clear();
    }
}
}
