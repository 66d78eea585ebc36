/*
 * Turns the key columns of a join row into one 64-bit hash and cuts a bucket or partition number
 * out of it. Hash either computes the value, through HashKey for each key and a combining hasher
 * when there are several, or takes over the value the view already holds. The hashers are made on
 * the first row that needs them, with random seeds, so computed hashes can be compared only when
 * one RowHasher, not cleared in between, produced them. Before hashing, signed zeros and NaNs are
 * brought to one byte form where the key's hasher would tell them apart.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"

#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "RUR/FloatingTypeHasher.h"
#include "RUR/IColumn.h"
#include "RUR/RURBinaryHasher.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"
#include "SQLEngine/RURExt/RURExtHasherFactory.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableString.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const ROW_HASHER_FILE = "Executor/ETree/Relational/JoinAlgorithms/RowHasher";

        // Counts the bits up to the highest one set, which for a power of two less one is the
        // width of the index: modulus 16 gives mask 15 and 4 bits. A mask of 0 (modulus 1) still
        // counts as one bit, so the width check in Hash keeps the offset at 63 or below.
        vireo_uint8 BitsOfMask(vireo_uint32 in_mask)
        {
            vireo_uint8 bits = 0;
            while (0 != in_mask)
            {
                ++bits;
                in_mask >>= 1;
            }
            return (0 == bits) ? 1 : bits;
        }

        // A zero interval with its sign cleared, else the key's own bytes:
        // the interval classes hash their sign, while the join calls -0 and
        // 0 equal.
        template <typename T>
        const void* CanonicalInterval(const void* in_bytes, vireo_uint32 in_length, void* io_scratch)
        {
            if (sizeof(T) != in_length)
            {
                // The column hasher refuses the length itself.
                return in_bytes;
            }
            // Copied out rather than cast, because nothing here promises that the key bytes are
            // aligned for T.
            T value;
            std::memcpy(static_cast<void*>(&value), in_bytes, sizeof(T));
            const T zero;
            // The negated comparison catches a zero with its sign set, should the class's equality
            // tell the two zeros apart. Other values go back as the original pointer.
            if (!(value == zero) && !(-value == zero))
            {
                return in_bytes;
            }
            std::memcpy(io_scratch, static_cast<const void*>(&zero), sizeof(T));
            return io_scratch;
        }

        // -0.0 as +0.0 and every NaN as one NaN.
        template <typename T>
        const void* CanonicalFloating(const void* in_bytes, vireo_uint32 in_length, void* io_scratch)
        {
            if (sizeof(T) != in_length)
            {
                return in_bytes;
            }
            T value;
            std::memcpy(&value, in_bytes, sizeof(T));
            // A NaN compares unequal to 0, so without its own test it would leave here with its
            // bytes unchanged. An ordinary value such as 1.5 returns the original pointer and
            // needs no copy.
            if (!std::isnan(value) && (0 != value))
            {
                return in_bytes;
            }
            value = RUR::FloatingTypeHasher<T>::Canonical(value);
            std::memcpy(io_scratch, &value, sizeof(T));
            return io_scratch;
        }

        // Puts the name of the SQL type in front of the source-site parameters. The caller passes
        // its own __LINE__, so the error points at the failed check and not at this helper.
        [[noreturn]] void ThrowNoHasher(vireo_int16 in_sqlType, int in_line)
        {
            std::vector<LocalizableString> params = SESourceSite(ROW_HASHER_FILE, in_line);
            params.insert(params.begin(), LocalizableString(
                                              SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(
                                                  in_sqlType)));
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE), std::move(params)));
        }
    }

    // Room for the largest canonical key form.
    struct RowHasherScratch
    {
        // CanonicalInterval and CanonicalFloating copy sizeof(T) bytes in here without checking
        // the room, so a key type larger than 32 bytes would need a larger array. The alignment
        // lets a hasher read the bytes as a type aligned to 8.
        alignas(8) unsigned char m_bytes[32];
    };

    // The modulus must be a power of two, because it is kept as a mask: 8 is stored as 7. No
    // hasher is made here, and the offset is not checked against the width until Hash, so a caller
    // may build one whose window does not fit and then move it before the first row.
    RowHasher::RowHasher(RURExtHasherFactory& in_hasherFactory, vireo_uint32 in_modulus, vireo_uint8 in_offset,
                         std::mt19937& in_randomGenerator, bool in_needHash) :
        m_hasherFactory(in_hasherFactory),
        m_numHashValues(0),
        m_randomGenerator(in_randomGenerator),
        m_modulus(in_modulus - 1),
        m_offset(in_offset),
        m_needHash(in_needHash),
        m_bitsToUse(0)
    {
        VIREO_ASSERT(!(in_modulus & (in_modulus - 1)));
        m_bitsToUse = BitsOfMask(in_modulus - 1);
    }

    RowHasher::~RowHasher()
    {
    }

    // Drops the hashers together with their key forms, which share one index. The next Hash that
    // computes a value then calls InitHasher and draws new seeds, so hashes from before and after
    // this call cannot be compared.
    void RowHasher::ClearHashers()
    {
        AutoVector<IHasher> none;
        m_hashers.swap(none);
        m_keyForms.clear();
    }

    // Builds one hasher and one key form for each hash column, and a combiner behind them when
    // there are two or more: three keys give hashers 0 to 2 and the combiner at 3. The new set is
    // built in locals and swapped in at the end, so an exception leaves m_hashers as it was and a
    // later Hash tries again.
    void RowHasher::InitHasher(HashRowView& io_view)
    {
        const std::vector<vireo_uint16>& hashColumns = io_view.GetHashColumns();
        VIREO_ASSERT(!hashColumns.empty());
        const vireo_uint32 keyCount = static_cast<vireo_uint32>(hashColumns.size());
        if (m_hashValues.IsNull() || (m_numHashValues != keyCount))
        {
            m_hashValues.Resize(keyCount, false);
            m_numHashValues = keyCount;
        }
        AutoVector<IHasher> hashers;
        std::vector<KeyForm> forms;
        hashers.reserve(keyCount + 1);
        for (vireo_uint32 k = 0; k < keyCount; ++k)
        {
            const vireo_uint32 seed = static_cast<vireo_uint32>(m_randomGenerator());
            // The view numbers columns by their position in the key list, so k is the key's
            // ordinal and not an entry of hashColumns.
            RUR::IColumn* column = io_view.GetColumn(static_cast<vireo_uint16>(k));
            AutoPtr<IHasher> hasher = m_hasherFactory.CreateHasher(*column, seed);
            const SqlTypeMetadata* metadata = column->GetMetadata();
            if (hasher.IsNull())
            {
                // A key without a hasher would be dereferenced at the first
                // row; refuse its type as the key set refuses one it cannot
                // compare.
                ThrowNoHasher(metadata->GetSqlType(), __LINE__);
            }
            forms.push_back(FormOf(*metadata, *hasher));
            // The vector has the pointer before the AutoPtr lets go, and the room reserved above,
            // combiner included, means that the push does not reallocate.
            hashers.push_back(hasher.Get());
            hasher.Relinquish();
        }
        if (keyCount >= 2)
        {
            AutoPtr<IHasher> combiner(new RUR::RURBinaryHasher());
            hashers.push_back(combiner.Get());
            combiner.Relinquish();
        }
        m_hashers.swap(hashers);
        m_keyForms.swap(forms);
    }

    // Decides once for each key how HashKey must rewrite its bytes, which leaves only a switch for
    // each row. The hasher is judged by its exact dynamic type: any other class, even one derived
    // from the RUR floating hasher, has its zeros and NaNs rewritten first.
    RowHasher::KeyForm RowHasher::FormOf(const SqlTypeMetadata& in_metadata, const IHasher& in_hasher)
    {
        if (0 != in_metadata.GetUserDataType())
        {
            return KEY_AS_IS;
        }
        // The RUR layer's floating hasher makes the value canonical itself;
        // a data store's own may hash the bytes as they are.
        switch (in_metadata.GetZUZType())
        {
        case ZUZ_SQL_REAL:
            return (typeid(in_hasher) == typeid(RUR::FloatingTypeHasher<float>)) ? KEY_AS_IS : KEY_REAL;
        case ZUZ_SQL_FLOAT: case ZUZ_SQL_DOUBLE:
            return (typeid(in_hasher) == typeid(RUR::FloatingTypeHasher<double>)) ? KEY_AS_IS : KEY_DOUBLE;
        case ZUZ_SQL_INTERVAL_DAY: case ZUZ_SQL_INTERVAL_HOUR: case ZUZ_SQL_INTERVAL_MINUTE:
        case ZUZ_SQL_INTERVAL_MONTH: case ZUZ_SQL_INTERVAL_YEAR:
            return KEY_SINGLE_FIELD_INTERVAL;
        case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
            return KEY_YEAR_MONTH_INTERVAL;
        case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
            return KEY_DAY_HOUR_INTERVAL;
        case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
            return KEY_DAY_MINUTE_INTERVAL;
        case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
            return KEY_DAY_SECOND_INTERVAL;
        case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
            return KEY_HOUR_MINUTE_INTERVAL;
        case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
            return KEY_HOUR_SECOND_INTERVAL;
        case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
            return KEY_MINUTE_SECOND_INTERVAL;
        case ZUZ_SQL_INTERVAL_SECOND:
            return KEY_SECOND_INTERVAL;
        default:
            return KEY_AS_IS;
        }
    }

    // Hashes one key of the current row. A NULL, which arrives as a null pointer, goes straight to
    // the hasher, as it has no bytes to rewrite. Otherwise the hasher gets either the original
    // pointer or the local scratch, with the length unchanged because both forms have the same
    // size. Under KEY_DOUBLE a -0.0 is thus read from the scratch as +0.0, while 2.5 is read where
    // it lies.
    vireo_uint64 RowHasher::HashKey(size_t in_key, const void* in_bytes, vireo_uint32 in_length)
    {
        IHasher& hasher = *m_hashers[in_key];
        const KeyForm form = m_keyForms[in_key];
        if ((nullptr == in_bytes) || (KEY_AS_IS == form))
        {
            return hasher.Hash(in_bytes, in_length);
        }
        RowHasherScratch scratch;
        const void* bytes = in_bytes;
        switch (form)
        {
        case KEY_REAL:
            bytes = CanonicalFloating<float>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_DOUBLE:
            bytes = CanonicalFloating<double>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_SINGLE_FIELD_INTERVAL:
            bytes = CanonicalInterval<ZUZSingleFieldInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_YEAR_MONTH_INTERVAL:
            bytes = CanonicalInterval<ZUZYearMonthInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_DAY_HOUR_INTERVAL:
            bytes = CanonicalInterval<ZUZDayHourInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_DAY_MINUTE_INTERVAL:
            bytes = CanonicalInterval<ZUZDayMinuteInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_DAY_SECOND_INTERVAL:
            bytes = CanonicalInterval<ZUZDaySecondInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_HOUR_MINUTE_INTERVAL:
            bytes = CanonicalInterval<ZUZHourMinuteInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_HOUR_SECOND_INTERVAL:
            bytes = CanonicalInterval<ZUZHourSecondInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_MINUTE_SECOND_INTERVAL:
            bytes = CanonicalInterval<ZUZMinuteSecondInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        case KEY_SECOND_INTERVAL:
            bytes = CanonicalInterval<ZUZSecondInterval>(in_bytes, in_length, scratch.m_bytes);
            break;
        default:
            break;
        }
        return hasher.Hash(bytes, in_length);
    }

    // Returns a window of the hash: shift right by the offset, then keep the mask's bits. Hash
    // 0xABCD with offset 4 and modulus 16 gives 0xABC & 15 = 12. Windows at other offsets use
    // other bits, so rows that share an index in one window can still be split in the next. The
    // view receives the full hash in either mode, and out_hash may be null.
    vireo_uint32 RowHasher::Hash(HashRowView& io_view, vireo_uint64* out_hash)
    {
        // A shift of 64 or more is undefined; the states never build such a
        // window, and a failure here leaves the view untouched.
        VIREO_ASSERT(m_offset + m_bitsToUse <= 64);
        vireo_uint64 hash = 0;
        if (m_needHash)
        {
            if (m_hashers.empty())
            {
                InitHasher(io_view);
            }
            const std::vector<vireo_uint16>& hashColumns = io_view.GetHashColumns();
            // The hashers may have been made from another view, as when build rows came first and
            // a master row is now probed, so this view must have the same number of keys.
            VIREO_ASSERT((1 == m_hashers.size()) || (hashColumns.size() == (m_hashers.size() - 1)));
            // One hasher serves exactly one key: more columns would read past
            // the hashers and the hash values.
            VIREO_ASSERT((1 != m_hashers.size()) || (1 == hashColumns.size()));
            const size_t keyCount = hashColumns.size();
            vireo_uint64* values = m_hashValues.Get();
            for (size_t k = 0; k < keyCount; ++k)
            {
                vireo_uint32 length = 0;
                const void* bytes = io_view.GetColumn(length, static_cast<vireo_uint16>(k));
                values[k] = HashKey(k, bytes, length);
            }
            if (1 == keyCount)
            {
                hash = values[0];
            }
            else
            {
                // The combiner reads the per-key hashes as one run of bytes, 16 for two keys. Both
                // join sides must therefore list their keys in the same order.
                hash = m_hashers[keyCount]->Hash(values,
                                                 static_cast<vireo_uint32>(keyCount * sizeof(vireo_uint64)));
            }
        }
        else
        {
            // No hasher is touched in this mode. The stored hash must come from the same hash
            // functions as those of the rows it will be matched with.
            hash = io_view.GetHashValue();
        }
        if (nullptr != out_hash)
        {
            *out_hash = hash;
        }
        io_view.SetHashValue(hash);
        io_view.SetIsInfoStale(false);
        // The cast drops what is above bit 31 after the shift, which loses nothing because the
        // mask is itself 32 bits wide.
        return static_cast<vireo_uint32>(hash >> m_offset) & m_modulus;
    }
}
}
