#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETROWCOMPARATOR_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETROWCOMPARATOR_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class ETKeySet;

    // Compares two rows, each a vector of values indexed by column, on the
    // key columns of a key set (borrowed, as are the rows).
    class ETRowComparator
    {
    public:
        explicit ETRowComparator(const ETKeySet& in_keySet);

        void SetKeySet(const ETKeySet& in_keySet);

        // Row 0 is read from in_row0, row 1 from in_row1.
        void SetData(std::vector<Support::SqlData*>* in_row0, std::vector<Support::SqlData*>* in_row1);

        // The key order of rows in_left and in_right (0 or 1): negative, 0
        // or positive.
        vireo_int32 Compare(vireo_uint64 in_left, vireo_uint64 in_right) const;

        // Equal on every key column, NULL equal to NULL.
        bool AreEqual(vireo_uint64 in_left, vireo_uint64 in_right) const
        {
            return 0 == Compare(in_left, in_right);
        }

    private:
        const ETKeySet* m_keySet;
        std::vector<Support::SqlData*>* m_rows[2];
    };
}
}

#endif
