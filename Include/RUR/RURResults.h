#ifndef VIREO_RUR_RURRESULTS_H
#define VIREO_RUR_RURRESULTS_H

#include <vector>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace RUR
{
    // The results of one execution, each with the parameter set that made
    // it, and a current position. Owns every result handed to it, also when
    // handing it over fails.
    class RURResults : public IResults
    {
    public:
        // One result and the 1-based number of its parameter set; 0 means
        // none.
        class Record
        {
        public:
            // The result must not be null.
            Record(Support::AutoPtr<IResult> in_result, vireo_uint32 in_sourceParamSet);

            Support::AutoPtr<IResult> Result;
            vireo_uint32 SourceParamSet;
        };

        RURResults();

        // Room for in_count results.
        explicit RURResults(vireo_uint32 in_count);

        // Take the vector's contents over and leave it empty.
        explicit RURResults(std::vector<Record*>& io_records);
        explicit RURResults(std::vector<IResult*>& io_results);

        ~RURResults() override;

        // Null at or past the end.
        IResult* GetCurrentResult() override;

        // False at or past the end (nothing written) and for set number 0.
        bool GetSourceParameterSet(vireo_uint32& out_paramSet) const override;

        vireo_uint16 GetResultsCount() override;

        bool Next() override;

        void Reset() override;

        void AddResult(Support::AutoPtr<IResult> in_result, vireo_uint32 in_sourceParamSet);

        // With parameter set 0.
        void AddResult(IResult* in_result);

        // Append in order and leave the vector empty; the IResult form with
        // parameter set 0.
        void AddResults(std::vector<Record*>& io_records);
        void AddResults(std::vector<IResult*>& io_results);

        // Destroys the record; later ones move down. The position stays.
        void EraseResult(vireo_uint32 in_index);

        // Destroys every record and goes back to the first position.
        void Clear();

    private:
        RURResults(const RURResults&) = delete;
        RURResults& operator=(const RURResults&) = delete;

        Support::AutoVector<Record> m_records;
        vireo_uint32 m_position;
    };
}
}

#endif
