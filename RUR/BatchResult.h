#ifndef VIREO_RUR_BATCHRESULT_H
#define VIREO_RUR_BATCHRESULT_H

#include <utility>
#include <vector>

#include "RUR/IBatchResult.h"

namespace Vireo
{
namespace RUR
{
    // The error list of a row-count entry; built when the library loads.
    extern const std::vector<Support::ErrorException> g_emptyErrorVector;

    // The outcomes of a batch: filled while the batch runs, then read as a
    // cursor. Misuse by the caller fails assertions.
    class BatchResult : public IBatchResult
    {
    public:
        enum Type
        {
            KNOWN_ROWCOUNT = 0,
            UNKNOWN_ROWCOUNT = 1,
            ERRORS = 2
        };

        // Room for the outcomes of in_numTexts texts.
        explicit BatchResult(std::size_t in_numTexts);

        // While the batch runs.
        void AddRowCount(bool in_isKnown, vireo_uint64 in_rowCount);

        // Takes the errors out of io_errors, which is left empty.
        void AddErrors(std::vector<Support::ErrorException>& io_errors);

        // Ends the filling; the cursor stands before the first entry.
        void Finish();

        vireo_int32 MoveNext() override;

        bool GetCurrentRowCount(vireo_uint64& out_rowCount) const override;

        const std::vector<Support::ErrorException>& GetCurrentErrors() const override;

    private:
        enum AddState
        {
            ADDING = 0,
            // After Finish, and after the cursor ran past the last entry.
            FINISHED = 1,
            RETURNING = 2
        };

        typedef std::vector<std::pair<Type, vireo_uint64>> ResultVector;
        typedef std::vector<std::vector<Support::ErrorException>> ErrorVector;

        // The answer of MoveNext for the entry the cursor stands on.
        vireo_int32 ClassifyCurrent() const;

        ResultVector m_results;
        ErrorVector m_errors;
        ResultVector::const_iterator m_resultItr;
        ErrorVector::const_iterator m_errorItr;
        AddState m_addState;
    };
}
}

#endif
