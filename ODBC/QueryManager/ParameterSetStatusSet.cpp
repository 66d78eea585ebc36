/*
 * Records the outcome of each parameter set in an ODBC status array, which is either the
 * application's own or one owned here. SetStatus is the central path: it maps the set's number to
 * an array index, works out the new entry and keeps two counters and the highest used index in
 * step with it. The queries at the end answer from those numbers instead of scanning the array.
 * Failed sets have no counter; they are what remains when the successful and unused sets are taken
 * from the total.
 */
#include "ODBC/ParameterSetStatusSet.h"

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ParameterSets.h"
#include "RUR/CallbackException.h"
#include "RUR/ODBCSemantics.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // How an entry counts: towards the successful sets, the unused ones,
        // or neither (an error).
        enum EntryKind
        {
            // Covers success with information and unavailable diagnostics as well as plain
            // success.
            ENTRY_SUCCESSFUL,
            ENTRY_UNUSED,
            ENTRY_ERROR
        };

        // The ODBC entry of each data-store status, by its number.
        const SQLUSMALLINT ODBC_ENTRIES[] = { SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS_WITH_INFO, SQL_PARAM_UNUSED,
                                              SQL_PARAM_DIAG_UNAVAILABLE, SQL_PARAM_ERROR };

        [[noreturn]] void ThrowInvalidStatus()
        {
            throw RUR::CallbackException(ODBC_ERROR, vireo_wstring(L"InvalidExecStatusCode"), -1, -1);
        }

        EntryKind EntryKindOf(SQLUSMALLINT in_entry)
        {
            switch (in_entry)
            {
                case SQL_PARAM_SUCCESS:
                case SQL_PARAM_SUCCESS_WITH_INFO:
                case SQL_PARAM_DIAG_UNAVAILABLE:
                    return ENTRY_SUCCESSFUL;
                case SQL_PARAM_UNUSED:
                    return ENTRY_UNUSED;
                case SQL_PARAM_ERROR:
                    return ENTRY_ERROR;
                default:
                    VIREO_ASSERT_MSG(false, "Should never happen.");
                    return ENTRY_ERROR;
            }
        }

        // The entry a requested status leaves: an error stays, and success
        // does not lower success with information.
        SQLUSMALLINT NextEntry(SQLUSMALLINT in_old, RUR::RURParamSetStatus in_requested)
        {
            if (SQL_PARAM_ERROR == in_old)
            {
                return in_old;
            }
            if ((RUR::RUR_PARAMSET_SUCCESS == in_requested) && (SQL_PARAM_SUCCESS_WITH_INFO == in_old))
            {
                return in_old;
            }
            // The index is in range because SetStatus has already rejected statuses outside
            // SUCCESS to ERROR.
            return ODBC_ENTRIES[in_requested];
        }

        void Decrement(vireo_uint32& io_counter, const char* in_name)
        {
            // The counters are unsigned, so a decrement at zero would wrap round to a huge count.
            VIREO_ASSERT_MSG(io_counter > 0, "%s", in_name);
            --io_counter;
        }
    }

    ParameterSetStatusSet::ParameterSetStatusSet(RUR::ODBCSemantics& in_semantics,
                                                 RUR::IQueryExecutor& in_executor,
                                                 const ImplParamDescriptor& in_ipd, const AppDescriptor& in_apd,
                                                 const ParameterSets& in_paramSets) :
        m_statusArray(nullptr),
        m_paramSets(in_paramSets),
        m_highestSetSet(0),
        m_numSuccessfulSets(0),
        m_numUnusedSets(in_paramSets.GetNumParameterSets())
    {
        // The semantics object is asked first, because its answer decides which array is used. If
        // it handles the statuses itself, the bookkeeping here goes to the owned array and the
        // application's array is not written by this class.
        SQLUSMALLINT* applicationArray = in_ipd.GetHeader().GetArrayStatusPtr();
        const bool handledByDriver = in_semantics.HandleParameterSetStatuses(
            in_executor, applicationArray, in_apd.GetHeader().GetArrayStatusPtr(),
            in_paramSets.GetTotalNumParameterSets());
        m_statusArray = (!handledByDriver && (nullptr != applicationArray)) ? applicationArray
                                                                             : UseOwnedArray(false);
        // Ignored sets included.
        for (vireo_uint32 i = 0; i < in_paramSets.GetTotalNumParameterSets(); ++i)
        {
            // Every entry has to start as unused, since SetStatus reads the old entry to decide
            // which counter to lower, and an application array may hold any values at this point.
            m_statusArray[i] = SQL_PARAM_UNUSED;
        }
    }

    ParameterSetStatusSet::~ParameterSetStatusSet()
    {
    }

    SQLUSMALLINT* ParameterSetStatusSet::UseOwnedArray(bool in_keepEntries)
    {
        const size_t numSets = m_paramSets.GetTotalNumParameterSets();
        // Entries survive only if asked for and if the size still matches; otherwise all of them
        // start again as unused.
        if (!in_keepEntries || (m_ownedArray.size() != numSets))
        {
            m_ownedArray.assign(numSets, SQL_PARAM_UNUSED);
        }
        return m_ownedArray.data();
    }

    vireo_uint32 ParameterSetStatusSet::ToApplicationIndex(vireo_uint32 in_statusIndex) const
    {
        VIREO_ASSERT_MSG(0 != in_statusIndex, "in_statusIndex is 1-based, and must be non-zero");
        // The mapping also counts from 1, so an answer of 3 means index 2 in the array.
        return m_paramSets.MapRURParameterSetToApplicationParameterSetStrict(in_statusIndex) - 1;
    }

    RUR::RURParamSetStatus ParameterSetStatusSet::GetStatus(vireo_uint32 in_statusIndex)
    {
        const SQLUSMALLINT entry = m_statusArray[ToApplicationIndex(in_statusIndex)];
        for (size_t status = 0; status < sizeof(ODBC_ENTRIES) / sizeof(ODBC_ENTRIES[0]); ++status)
        {
            if (ODBC_ENTRIES[status] == entry)
            {
                return static_cast<RUR::RURParamSetStatus>(status);
            }
        }
        // The entry matches no known status.
        ThrowInvalidStatus();
    }

    void ParameterSetStatusSet::SetStatus(vireo_uint32 in_statusIndex, RUR::RURParamSetStatus in_status)
    {
        if ((in_status < RUR::RUR_PARAMSET_SUCCESS) || (RUR::RUR_PARAMSET_ERROR < in_status))
        {
            ThrowInvalidStatus();
        }
        // The old entry must be read before it is overwritten, as both kinds are needed below.
        // Example with three running sets: at the start 3 are unused and 0 successful; success for
        // one gives 2 and 1; a later error for the same set gives 2 and 0, and the missing one is
        // the failure.
        const vireo_uint32 index = ToApplicationIndex(in_statusIndex);
        const SQLUSMALLINT oldEntry = m_statusArray[index];
        const EntryKind oldKind = EntryKindOf(oldEntry);
        const SQLUSMALLINT newEntry = NextEntry(oldEntry, in_status);
        const EntryKind newKind = EntryKindOf(newEntry);
        // A change within one kind, such as success to success with information, leaves the
        // counters alone.
        if (oldKind != newKind)
        {
            if (ENTRY_SUCCESSFUL == oldKind)
            {
                Decrement(m_numSuccessfulSets, "m_numSuccessfulSets");
            }
            else if (ENTRY_UNUSED == oldKind)
            {
                Decrement(m_numUnusedSets, "m_numUnusedSets");
            }
            if (ENTRY_SUCCESSFUL == newKind)
            {
                ++m_numSuccessfulSets;
            }
            else if (ENTRY_UNUSED == newKind)
            {
                ++m_numUnusedSets;
            }
        }
        m_statusArray[index] = newEntry;
        VIREO_ASSERT_MSG(m_numUnusedSets + m_numSuccessfulSets <= m_paramSets.GetNumParameterSets(),
                         "m_numUnusedSets + m_numSuccessfulSets <= m_paramSets.GetNumParameterSets()");
        // Must follow the write to the array, because OnBecameUnused scans the entries.
        if ((ENTRY_UNUSED == oldKind) && (ENTRY_UNUSED != newKind))
        {
            m_highestSetSet = (index > m_highestSetSet) ? index : m_highestSetSet;
        }
        else if ((ENTRY_UNUSED != oldKind) && (ENTRY_UNUSED == newKind))
        {
            OnBecameUnused(index);
        }
    }

    void ParameterSetStatusSet::OnBecameUnused(vireo_uint32 in_index)
    {
        VIREO_ASSERT_MSG(in_index <= m_highestSetSet, "paramSetIndexBaseZero <= m_highestSetSet");
        // A lower index going back to unused does not move the maximum.
        if (in_index != m_highestSetSet)
        {
            return;
        }
        // Looks downwards for the next used entry. If index 4 was the highest and 3 is unused but
        // 2 is not, the result is 2. If none is found it is 0, the same value as when only the
        // first set is used.
        vireo_uint32 highest = 0;
        for (vireo_uint32 j = in_index; j > 0; --j)
        {
            if (SQL_PARAM_UNUSED != m_statusArray[j - 1])
            {
                highest = j - 1;
                break;
            }
        }
        m_highestSetSet = highest;
    }

    vireo_uint32 ParameterSetStatusSet::GetStatusSetCount()
    {
        return m_paramSets.GetNumParameterSets();
    }

    bool ParameterSetStatusSet::IsEmpty()
    {
        return 0 == m_paramSets.GetNumParameterSets();
    }

    bool ParameterSetStatusSet::AnyFailed() const
    {
        // Errors are in neither counter, so any shortfall against the number of sets is a failure.
        return m_numSuccessfulSets + m_numUnusedSets < m_paramSets.GetNumParameterSets();
    }

    bool ParameterSetStatusSet::NoSetProcessed() const
    {
        const vireo_uint32 running = m_paramSets.GetNumParameterSets();
        // The first test keeps an empty collection, where both numbers are 0, from counting as
        // unprocessed.
        return (0 < running) && (running == m_numUnusedSets);
    }

    vireo_uint32 ParameterSetStatusSet::GetParamsProcessed() const
    {
        const vireo_uint32 numSets = m_paramSets.GetTotalNumParameterSets();
        if (m_paramSets.IsEmpty())
        {
            return numSets;
        }
        // The last chunk gives the index of the last set that runs; ignored sets may follow it.
        // With 10 sets in total and a last chunk of 3 sets starting at 5, last is 7.
        const ParameterSets::ParamSetChunk& lastChunk = m_paramSets.GetChunks().back();
        const vireo_uint32 last = lastChunk.StartOffset + lastChunk.NumSets - 1;
        if (m_highestSetSet != last)
        {
            // Execution has not reached the last running set, so the count ends at the highest
            // used one: index 6 gives 7.
            return m_highestSetSet + 1;
        }
        // Once the last running set is through without error, the ignored sets behind it count
        // too, giving 10 in that example; an error there stops the count at 8.
        return (SQL_PARAM_ERROR == m_statusArray[last]) ? last + 1 : numSets;
    }

    void ParameterSetStatusSet::UpdateStatusArrayPtr(const ImplParamDescriptor& in_ipd)
    {
        SQLUSMALLINT* applicationArray = in_ipd.GetHeader().GetArrayStatusPtr();
        // Only the array changes; the counters and m_highestSetSet keep their values. Without an
        // application array the owned one takes over, with its entries kept if its size still
        // fits.
        m_statusArray = (nullptr != applicationArray) ? applicationArray : UseOwnedArray(true);
    }
}
}
