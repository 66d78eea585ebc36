#ifndef VIREO_ODBC_PARAMETERSETS_H
#define VIREO_ODBC_PARAMETERSETS_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The parameter sets of one execution that run (those the application did
    // not mark to be ignored), as chunks of consecutive sets, and the
    // translation between the application's set numbers (1-based, ignored
    // sets included) and the data store's (1-based among the sets that run).
    // Only the translation cache changes after construction; it is not
    // guarded, so one object serves one thread at a time.
    class ParameterSets
    {
    public:
        struct ParamSetChunk
        {
            // Application index (0-based) of the chunk's first set.
            vireo_uint32 StartOffset;
            // Never 0.
            vireo_uint32 NumSets;
            // The sets that run before this chunk.
            vireo_uint32 RUROffset;
        };

        // in_operations is the application's parameter operation array of
        // in_numSets entries (null: every set runs). Without parameters there
        // is exactly one set.
        ParameterSets(vireo_uint32 in_numSets, const vireo_uint16* in_operations,
                      bool in_hasParameters);

        ParameterSets(const ParameterSets& in_other);

        ParameterSets& operator=(const ParameterSets& in_other);

        vireo_uint32 GetTotalNumParameterSets() const
        {
            return m_totalNumSets;
        }

        // The number of sets that run: the data store's parameter-set count.
        vireo_uint32 GetNumParameterSets() const
        {
            return m_numSetsToRun;
        }

        // The application set number of a data-store set number. Numbers below
        // 1 come back unchanged (they name no set); one above the sets that
        // run gives -2 (row not determined). Pointer-wide, as diagnostic row
        // numbers are.
        vireo_signed_native MapRURParameterSetToApplicationParameterSet(
            vireo_signed_native in_rurParamSet) const;

    private:
        void CreateChunks(vireo_uint32 in_numSets, const vireo_uint16* in_operations,
                          bool in_hasParameters);

        std::vector<ParamSetChunk> m_chunks;

        vireo_uint32 m_totalNumSets;

        vireo_uint32 m_numSetsToRun;

        // Index of the chunk of the last translation: walking the sets in
        // order then costs no search.
        mutable vireo_size_t m_cachedChunk;
    };
}
}

#endif
