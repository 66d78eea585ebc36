#ifndef VIREO_ODBC_PARAMETERSETS_H
#define VIREO_ODBC_PARAMETERSETS_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    class AppDescriptor;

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

        // The chunks of the APD's SQL_DESC_ARRAY_SIZE sets and its operation
        // array (SQL_DESC_ARRAY_STATUS_PTR) at this moment.
        ParameterSets(const AppDescriptor& in_apd, bool in_hasParameters);

        // For a number that must name a set that runs (an internal assertion
        // otherwise).
        vireo_uint32 MapRURParameterSetToApplicationParameterSetStrict(vireo_uint32 in_rurParamSet) const;

        // The data-store set number of an application index (0-based) of a
        // set that runs (an internal assertion otherwise).
        vireo_uint32 MapApplicationParameterSetToRURParameterSet(vireo_uint32 in_physicalIndex) const;

        // No set runs.
        bool IsEmpty() const { return m_chunks.empty(); }

        const std::vector<ParamSetChunk>& GetChunks() const { return m_chunks; }

        // The ordering of the searches by application index.
        static bool ComparePhysicalIndices(const ParamSetChunk& in_left, const ParamSetChunk& in_right)
        {
            return in_left.StartOffset < in_right.StartOffset;
        }

        // Walks the sets that run in order. Valid as long as its ParameterSets.
        class Iterator
        {
        public:
            // With in_positionOnFirst it stands on the first set that runs,
            // which must exist; otherwise before it.
            Iterator(const ParameterSets& in_sets, bool in_positionOnFirst);

            // False, and no set, past the last set that runs.
            bool Next();

            // The current set's application number (1-based).
            vireo_uint32 GetApplicationParameterSet() const
            {
                return m_current->StartOffset + m_position;
            }

            // The current set's data-store number (1-based).
            vireo_uint32 GetRURParameterSet() const { return m_current->RUROffset + m_position; }

            vireo_uint32 GetNumParameterSets() const { return m_numSets; }

        private:
            vireo_uint32 m_numSets;
            std::vector<ParamSetChunk>::const_iterator m_end;
            std::vector<ParamSetChunk>::const_iterator m_current;
            // Within the current chunk, from 1; 0 before its first set.
            vireo_uint32 m_position;
        };

    private:
        // The APD's SQL_DESC_ARRAY_SIZE, HY024 for 0 or above 32 bits; 1 for
        // a statement without parameters.
        static vireo_uint32 CheckedArraySize(const AppDescriptor& in_apd, bool in_hasParameters);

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
