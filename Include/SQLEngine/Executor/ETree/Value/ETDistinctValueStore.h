#ifndef VIREO_SQLENGINE_ETDISTINCTVALUESTORE_H
#define VIREO_SQLENGINE_ETDISTINCTVALUESTORE_H

#include <atomic>

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
    class SqlData;
    class SqlTypeMetadata;
}

namespace RUR
{
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class ETSeenRows;
    class ETSortedTemporaryTable;
    class RURExtExecutorContext;

    // The argument values of one group of a DISTINCT aggregate: appended as
    // they come (a value of the same bytes as one appended before need not
    // be, see IsHeld), sorted once when reading starts, and
    // walked once per distinct value in ascending order. Values are compared
    // under the default collation whatever the argument's column says.
    // Built once per aggregate and reused group after group through Reset.
    class ETDistinctValueStore
    {
    public:
        // Over a one-column table of the argument's type; the cancellation
        // flag is the statement's, read at every MoveNext. A null collation
        // the key comparator does not know, or a type it cannot order,
        // fails here.
        ETDistinctValueStore(const Support::SqlTypeMetadata& in_metadata, vireo_uint32 in_blockSizeHint,
                             vireo_uint32 in_sortBlockCount, const std::atomic<bool>& in_isCanceled,
                             RURExtExecutorContext& in_context);

        ~ETDistinctValueStore();

        ETDistinctValueStore(const ETDistinctValueStore&) = delete;
        ETDistinctValueStore& operator=(const ETDistinctValueStore&) = delete;

        // True when the group has a value of the same bytes already, which
        // it need not be given again; otherwise false, and the value counts
        // as given. Values equal but for their bytes (trailing spaces, 1.0
        // and 1.00) are all to be given: the sort judges them.
        bool IsHeld(Support::SqlData& in_data);

        // A new empty value; the store is appending.
        void AppendCell();

        // Into the value just appended, the value whole (in_offset other
        // than 0 raises SEInvalidArgumentException); only while appending
        // (SEInvalidOperationException "WriteData" otherwise).
        bool WriteData(Support::SqlData& in_data, vireo_uint32 in_offset);

        // The next distinct value; false when none is left, and from then
        // on. Sorts first when values came since the last sort. A set
        // cancellation flag raises "OperationCanceled" and changes nothing.
        bool MoveNext();

        // The current value, from the request's offset and at most its
        // maximum size; only while reading (SEInvalidOperationException
        // "RetrieveValue" otherwise).
        bool RetrieveValue(Support::DataRequest& io_request);

        // Drops every value; the table and its comparator stay.
        void Reset();

    private:
        enum Phase
        {
            PHASE_READING = 0,
            PHASE_IDLE = -1,
            PHASE_APPENDING = 1
        };

        // The table refers to the column list: declared after it, so it
        // goes first.
        Support::AutoPtr<RUR::RURResultSetColumns> m_columns;
        Support::AutoPtr<ETSortedTemporaryTable> m_valuesTable;
        Support::AutoPtr<ETSeenRows> m_heldValues;
        const std::atomic<bool>& m_isCanceled;
        vireo_int32 m_phase;
        bool m_isSorted;
    };
}
}

#endif
