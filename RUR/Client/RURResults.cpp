/*
 * Holds a sequence of results, each wrapped in a Record with the parameter set it came from, and a
 * forward cursor over them. m_position starts on the first result, so callers read the current one
 * before calling Next. A position equal to the record count means the end. Adding results takes
 * them over from the caller and leaves the cursor where it is, while Clear destroys them and
 * rewinds.
 */
#include "RUR/RURResults.h"

#include <utility>

#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // Wraps each result as a record of parameter set 0. On a failure the
        // records made so far and the results not yet wrapped are destroyed.
        std::vector<RURResults::Record*> MakeRecords(std::vector<IResult*>& io_results)
        {
            std::vector<IResult*> results;
            results.swap(io_results);
            std::vector<RURResults::Record*> records;
            std::size_t next = 0;
            try
            {
                // Reserving inside the try lets a failed allocation still destroy the results, and
                // the push_back calls below then need no reallocation.
                records.reserve(results.size());
                for (; next < results.size(); ++next)
                {
                    Support::AutoPtr<IResult> result(results[next]);
                    // If wrapping throws, next still points at this slot, so it must be null or
                    // the cleanup loop would delete the result a second time. When the third of
                    // five fails, two records and the last two results are deleted there.
                    results[next] = nullptr;
                    records.push_back(new RURResults::Record(result, 0));
                }
            }
            catch (...)
            {
                for (RURResults::Record* record : records)
                {
                    delete record;
                }
                for (; next < results.size(); ++next)
                {
                    delete results[next];
                }
                throw;
            }
            return records;
        }
    }

    RURResults::Record::Record(Support::AutoPtr<IResult> in_result,
                               vireo_uint32 in_sourceParamSet) :
        Result(in_result),
        SourceParamSet(in_sourceParamSet)
    {
        VIREO_ASSERT(!Result.IsNull());
    }

    RURResults::RURResults() : m_position(0)
    {
    }

    RURResults::RURResults(vireo_uint32 in_count) : m_position(0)
    {
        m_records.reserve(in_count);
    }

    RURResults::RURResults(std::vector<Record*>& io_records) : m_position(0)
    {
        AddResults(io_records);
    }

    RURResults::RURResults(std::vector<IResult*>& io_results) : m_position(0)
    {
        AddResults(io_results);
    }

    RURResults::~RURResults()
    {
    }

    IResult* RURResults::GetCurrentResult()
    {
        return (m_position < m_records.size()) ? m_records[m_position]->Result.Get() : nullptr;
    }

    // Returns false both at the end, leaving out_paramSet untouched, and for set 0, which is
    // written out but counts as no source set.
    bool RURResults::GetSourceParameterSet(vireo_uint32& out_paramSet) const
    {
        if (m_position >= m_records.size())
        {
            return false;
        }
        out_paramSet = m_records[m_position]->SourceParamSet;
        return 0 != out_paramSet;
    }

    vireo_uint16 RURResults::GetResultsCount()
    {
        return static_cast<vireo_uint16>(m_records.size());
    }

    // Stops at the record count: with two results the first call returns true, the second returns
    // false, and further calls change nothing.
    bool RURResults::Next()
    {
        if (m_position >= m_records.size())
        {
            return false;
        }
        ++m_position;
        return m_position < m_records.size();
    }

    void RURResults::Reset()
    {
        m_position = 0;
    }

    void RURResults::AddResult(Support::AutoPtr<IResult> in_result,
                               vireo_uint32 in_sourceParamSet)
    {
        Support::AutoPtr<Record> record(new Record(in_result, in_sourceParamSet));
        m_records.push_back(record.Get());
        // The vector holds the record by now; keeping it in the AutoPtr as well would destroy it
        // on return.
        record.Relinquish();
    }

    void RURResults::AddResult(IResult* in_result)
    {
        AddResult(Support::AutoPtr<IResult>(in_result), 0);
    }

    void RURResults::AddResults(std::vector<Record*>& io_records)
    {
        std::vector<Record*> records;
        // The swap leaves the caller's vector empty, so the records are not held in two places.
        records.swap(io_records);
        m_records.TakeOwnership(records.begin(), records.end());
    }

    void RURResults::AddResults(std::vector<IResult*>& io_results)
    {
        std::vector<Record*> records = MakeRecords(io_results);
        m_records.TakeOwnership(records.begin(), records.end());
    }

    void RURResults::EraseResult(vireo_uint32 in_index)
    {
        if (in_index >= m_records.size())
        {
            return;
        }
        // Read before the erase, which moves the following record into this slot. The cursor stays
        // put, so erasing the current result makes the next one current.
        Record* record = m_records[in_index];
        m_records.erase(m_records.begin() + in_index);
        delete record;
    }

    void RURResults::Clear()
    {
        Support::AutoVector<Record> records;
        // The records move to a local AutoVector, which destroys them when it goes out of scope,
        // after the cursor is back at 0.
        records.swap(m_records);
        m_position = 0;
    }
}
}
