#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ROWHASHER_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ROWHASHER_H

#include <random>
#include <vector>

#include "Support/AutoArrayPtr.h"
#include "Support/AutoVector.h"
#include "Support/IHasher.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    class HashRowView;
    class RURExtHasherFactory;

    // A row's 64-bit hash over its key columns, and one window of its bits
    // as a bucket number. The factory and the generator belong to the join;
    // seeds are drawn from the generator when the hashers are made, so hashes
    // are only ever compared within one join.
    class RowHasher
    {
    public:
        // in_modulus is a power of two; the bucket is the window of
        // log2(in_modulus) bits (at least 1) starting at bit in_offset.
        RowHasher(RURExtHasherFactory& in_hasherFactory, vireo_uint32 in_modulus, vireo_uint8 in_offset,
                  std::mt19937& in_randomGenerator, bool in_needHash);

        ~RowHasher();

        // Stores the row hash as the view's fresh info value, and in out_hash
        // when given; returns the bucket. With need-hash false the stored hash
        // is used and no key column is read.
        vireo_uint32 Hash(HashRowView& io_view, vireo_uint64* out_hash);

        // The modulus minus one: the bucket mask.
        vireo_uint32 GetModulus() const
        {
            return m_modulus;
        }

        vireo_uint8 GetOffset() const
        {
            return m_offset;
        }

        void SetOffset(vireo_uint8 in_offset)
        {
            m_offset = in_offset;
        }

        vireo_uint8 GetBitsToUse() const
        {
            return m_bitsToUse;
        }

        void SetNeedHash(bool in_needHash)
        {
            m_needHash = in_needHash;
        }

        // The next hash that needs hashers makes new ones with new seeds.
        void ClearHashers();

    private:
        RowHasher(const RowHasher&) = delete;
        RowHasher& operator=(const RowHasher&) = delete;

        // How a key's bytes are made canonical before hashing, so that values
        // the join calls equal (-0.0 and 0.0, every NaN, a negative and a
        // positive zero interval) hash alike; as is where the key's hasher
        // does that itself.
        enum KeyForm : vireo_uint8
        {
            KEY_AS_IS,
            KEY_REAL,
            KEY_DOUBLE,
            KEY_SINGLE_FIELD_INTERVAL,
            KEY_YEAR_MONTH_INTERVAL,
            KEY_DAY_HOUR_INTERVAL,
            KEY_DAY_MINUTE_INTERVAL,
            KEY_DAY_SECOND_INTERVAL,
            KEY_HOUR_MINUTE_INTERVAL,
            KEY_HOUR_SECOND_INTERVAL,
            KEY_MINUTE_SECOND_INTERVAL,
            KEY_SECOND_INTERVAL
        };

        void InitHasher(HashRowView& io_view);

        static KeyForm FormOf(const Support::SqlTypeMetadata& in_metadata, const Support::IHasher& in_hasher);

        vireo_uint64 HashKey(size_t in_key, const void* in_bytes, vireo_uint32 in_length);

        RURExtHasherFactory& m_hasherFactory;
        vireo_uint32 m_numHashValues;
        Support::AutoArrayPtr<vireo_uint64> m_hashValues;
        Support::AutoVector<Support::IHasher> m_hashers;
        std::mt19937& m_randomGenerator;
        vireo_uint32 m_modulus;
        vireo_uint8 m_offset;
        bool m_needHash;
        vireo_uint8 m_bitsToUse;
        std::vector<KeyForm> m_keyForms;
    };
}
}

#endif
