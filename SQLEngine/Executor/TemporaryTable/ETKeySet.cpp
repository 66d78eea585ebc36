#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"

#include <algorithm>
#include <cstring>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/RURExt/IBookmarkComparator.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "SQLEngine/RURExt/ICellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const KEY_SET_FILE = "Executor/TemporaryTable/ETKeySet";

        // The ODBC codes of SQL_NULL_COLLATION the key set knows.
        const vireo_uint32 NULLS_HIGH = 0;
        const vireo_uint32 NULLS_LOW = 1;
        const vireo_uint32 NULLS_AT_START = 2;
        const vireo_uint32 NULLS_AT_END = 4;

        template <typename T>
        T ReadKeyValue(const unsigned char* in_bytes)
        {
            T value;
            std::memcpy(&value, in_bytes, sizeof(value));
            return value;
        }

        template <typename T>
        vireo_int32 CompareKeyValues(T in_left, T in_right)
        {
            return (in_left < in_right) ? -1 : ((in_right < in_left) ? 1 : 0);
        }

        vireo_int64 ReadSignedKey(const unsigned char* in_bytes, vireo_uint32 in_length)
        {
            switch (in_length)
            {
                case 1: return ReadKeyValue<vireo_int8>(in_bytes);
                case 2: return ReadKeyValue<vireo_int16>(in_bytes);
                case 4: return ReadKeyValue<vireo_int32>(in_bytes);
                default: return ReadKeyValue<vireo_int64>(in_bytes);
            }
        }

        vireo_uint64 ReadUnsignedKey(const unsigned char* in_bytes, vireo_uint32 in_length)
        {
            switch (in_length)
            {
                case 1: return ReadKeyValue<vireo_uint8>(in_bytes);
                case 2: return ReadKeyValue<vireo_uint16>(in_bytes);
                case 4: return ReadKeyValue<vireo_uint32>(in_bytes);
                default: return ReadKeyValue<vireo_uint64>(in_bytes);
            }
        }

        vireo_int32 CompareKeyBytes(const unsigned char* in_left, vireo_uint32 in_leftLength,
                                    const unsigned char* in_right, vireo_uint32 in_rightLength)
        {
            const vireo_uint32 common = std::min(in_leftLength, in_rightLength);
            const int order = (0 == common) ? 0 : std::memcmp(in_left, in_right, common);
            if (0 != order)
            {
                return (order < 0) ? -1 : 1;
            }
            return CompareKeyValues(in_leftLength, in_rightLength);
        }

        // Little-endian code units of in_width bytes, in code-unit order;
        // big-endian units and UTF-8 already order as their bytes do.
        vireo_uint32 ReadLittleEndianUnit(const unsigned char* in_bytes, vireo_uint32 in_width)
        {
            vireo_uint32 unit = 0;
            for (vireo_uint32 i = in_width; i > 0; --i)
            {
                unit = (unit << 8) | in_bytes[i - 1];
            }
            return unit;
        }

        vireo_int32 CompareLittleEndianUnits(vireo_uint32 in_width, const unsigned char* in_left,
                                             vireo_uint32 in_leftLength, const unsigned char* in_right,
                                             vireo_uint32 in_rightLength)
        {
            const vireo_uint32 units = std::min(in_leftLength, in_rightLength) / in_width;
            for (vireo_uint32 i = 0; i < units; ++i)
            {
                const vireo_int32 unit = CompareKeyValues(ReadLittleEndianUnit(in_left + in_width * i, in_width),
                                                          ReadLittleEndianUnit(in_right + in_width * i, in_width));
                if (0 != unit)
                {
                    return unit;
                }
            }
            return CompareKeyValues(in_leftLength, in_rightLength);
        }
    }

    ETKeySet::ETKeySet(const std::vector<ETColumnKeyInfo>& in_keys, RURExtCustomBehaviorProvider& in_provider,
                       vireo_uint32 in_nullCollation)
    {
        if (in_keys.empty() || ((NULLS_HIGH != in_nullCollation) && (NULLS_LOW != in_nullCollation) &&
                                (NULLS_AT_START != in_nullCollation) && (NULLS_AT_END != in_nullCollation)))
        {
            SE_THROW_INVALID_ARG(KEY_SET_FILE);
        }
        ICellComparatorFactory* comparators = in_provider.GetCellComparatorFactory();
        m_comparators.reserve(in_keys.size());
        for (const ETColumnKeyInfo& info : in_keys)
        {
            const SqlTypeMetadata& type = info.GetMetadata();
            Key key = { info.GetColumn(), info.IsAscending(), false, KEY_BYTES, nullptr };
            key.m_nullsFirst = (NULLS_AT_START == in_nullCollation) ||
                               ((NULLS_LOW == in_nullCollation) && key.m_isAscending) ||
                               ((NULLS_HIGH == in_nullCollation) && !key.m_isAscending);
            if (nullptr != comparators)
            {
                ICellComparator* comparator = comparators->MakeNewCellComparator(type);
                m_comparators.push_back(comparator);
                key.m_comparator = comparator;
            }
            if (type.IsIntegerType())
            {
                key.m_kind = type.IsUnsigned() ? KEY_UNSIGNED : KEY_SIGNED;
            }
            else if (type.IsApproximateNumericType())
            {
                key.m_kind = KEY_FLOATING;
            }
            else if ((type.IsCharacterType() || type.IsWideCharacterType()) && (ENC_UTF16_LE == type.GetEncoding()))
            {
                key.m_kind = KEY_UTF16_LE;
            }
            else if ((type.IsCharacterType() || type.IsWideCharacterType()) && (ENC_UTF32_LE == type.GetEncoding()))
            {
                key.m_kind = KEY_UTF32_LE;
            }
            m_keys.push_back(key);
        }
    }

    ETKeySet::ETKeySet(const IBookmarkComparator& in_comparator, vireo_uint16 in_column)
    {
        m_keys.push_back(Key{ in_column, true, true, KEY_BYTES, &in_comparator });
    }

    ETKeySet::~ETKeySet()
    {
    }

    std::vector<ETColumnKeyInfo> ETKeySet::KeysOf(const std::vector<SESortSpec>& in_sortSpecs,
                                                  const RUR::IColumns& in_columns)
    {
        VIREO_ASSERT_MSG(!in_sortSpecs.empty(), "%s", "!in_sortSpecs.empty()");
        std::vector<ETColumnKeyInfo> keys;
        for (const SESortSpec& spec : in_sortSpecs)
        {
            const RUR::IColumn* column = in_columns.GetColumn(spec.m_colNumber);
            keys.emplace_back(spec.m_colNumber, *column->GetMetadata(), column->GetCollation(), spec.m_isAscending);
        }
        return keys;
    }

    vireo_int32 ETKeySet::CompareValues(const Key& in_key, const unsigned char* in_left, vireo_uint32 in_leftLength,
                                        const unsigned char* in_right, vireo_uint32 in_rightLength) const
    {
        if (nullptr != in_key.m_comparator)
        {
            return in_key.m_comparator->Compare(in_left, in_leftLength, in_right, in_rightLength);
        }
        switch (in_key.m_kind)
        {
            case KEY_SIGNED:
                return CompareKeyValues(ReadSignedKey(in_left, in_leftLength), ReadSignedKey(in_right, in_rightLength));
            case KEY_UNSIGNED:
                return CompareKeyValues(ReadUnsignedKey(in_left, in_leftLength),
                                        ReadUnsignedKey(in_right, in_rightLength));
            case KEY_FLOATING:
                return (sizeof(float) == in_leftLength)
                           ? CompareKeyValues(ReadKeyValue<float>(in_left), ReadKeyValue<float>(in_right))
                           : CompareKeyValues(ReadKeyValue<double>(in_left), ReadKeyValue<double>(in_right));
            case KEY_UTF16_LE:
                return CompareLittleEndianUnits(2, in_left, in_leftLength, in_right, in_rightLength);
            case KEY_UTF32_LE:
                return CompareLittleEndianUnits(4, in_left, in_leftLength, in_right, in_rightLength);
            case KEY_BYTES:
                break;
        }
        return CompareKeyBytes(in_left, in_leftLength, in_right, in_rightLength);
    }

    vireo_int32 ETKeySet::Compare(size_t in_key, bool in_leftNull, const void* in_left, vireo_uint32 in_leftLength,
                                  bool in_rightNull, const void* in_right, vireo_uint32 in_rightLength) const
    {
        const Key& key = m_keys[in_key];
        if (in_leftNull || in_rightNull)
        {
            if (in_leftNull && in_rightNull)
            {
                return 0;
            }
            return (in_leftNull == key.m_nullsFirst) ? -1 : 1;
        }
        const vireo_int32 order = CompareValues(key, static_cast<const unsigned char*>(in_left), in_leftLength,
                                                static_cast<const unsigned char*>(in_right), in_rightLength);
        // Reversed by sign: a comparator may answer INT32_MIN.
        return key.m_isAscending ? order : ((order < 0) ? 1 : ((order > 0) ? -1 : 0));
    }
}
}
