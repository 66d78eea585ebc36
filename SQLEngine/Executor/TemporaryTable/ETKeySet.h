#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETKEYSET_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETKEYSET_H

#include <vector>

#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/Executor/TemporaryTable/ETColumnKeyInfo.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class ICellComparator;
    class IBookmarkComparator;
    class RURExtCustomBehaviorProvider;

    // The key columns by which rows are ordered, each with its comparison:
    // the provider's cell comparator for the key's type when it has one,
    // else by value (integers, approximate numerics), code unit (character
    // data) or bytes. Descending keys reverse the order; NULL equals NULL
    // and goes first for null collation 2, for 1 on an ascending key and for
    // 0 on a descending key, else last.
    class ETKeySet
    {
    public:
        // No key raises SEInvalidArgumentException; so does a null collation
        // other than 0, 1, 2 and 4.
        ETKeySet(const std::vector<ETColumnKeyInfo>& in_keys, RURExtCustomBehaviorProvider& in_provider,
                 vireo_uint32 in_nullCollation);

        // One ascending key on the column, compared with the data store's
        // bookmark comparator (borrowed).
        ETKeySet(const IBookmarkComparator& in_comparator, vireo_uint16 in_column);

        ~ETKeySet();

        // One key per specification, of its column's type and collation. No
        // specification fails the assertion "!in_sortSpecs.empty()".
        static std::vector<ETColumnKeyInfo> KeysOf(const std::vector<SESortSpec>& in_sortSpecs,
                                                   const RUR::IColumns& in_columns);

        size_t GetKeyCount() const
        {
            return m_keys.size();
        }

        vireo_uint16 GetColumn(size_t in_key) const
        {
            return m_keys[in_key].m_column;
        }

        // The order of two values of key in_key, direction and NULL place
        // applied: negative, 0 or positive.
        vireo_int32 Compare(size_t in_key, bool in_leftNull, const void* in_left, vireo_uint32 in_leftLength,
                            bool in_rightNull, const void* in_right, vireo_uint32 in_rightLength) const;

    private:
        ETKeySet(const ETKeySet&) = delete;
        ETKeySet& operator=(const ETKeySet&) = delete;

        enum KeyKind
        {
            KEY_SIGNED,
            KEY_UNSIGNED,
            KEY_FLOATING,
            KEY_UTF16_LE,
            KEY_UTF32_LE,
            KEY_BYTES
        };

        struct Key
        {
            vireo_uint16 m_column;
            bool m_isAscending;
            bool m_nullsFirst;
            KeyKind m_kind;
            const ICellComparator* m_comparator;
        };

        vireo_int32 CompareValues(const Key& in_key, const unsigned char* in_left, vireo_uint32 in_leftLength,
                                  const unsigned char* in_right, vireo_uint32 in_rightLength) const;

        std::vector<Key> m_keys;
        Support::AutoVector<ICellComparator> m_comparators;
    };
}
}

#endif
