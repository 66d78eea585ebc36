/*
 * Builds the ordered list of sort keys by which rows are compared, giving each key a cell
 * comparator, a direction, a NULL place and a rule for values cut to their first bytes. The static
 * KeysOf functions turn sort specifications and column metadata into key descriptions, which the
 * main constructor checks and converts one by one. A second constructor wraps a single borrowed
 * bookmark comparator instead. Each key records whether its comparator is owned, and both the
 * destructor and a failed construction clean up by that flag.
 */
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"

#include <typeinfo>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURBinaryCollator.h"
#include "RUR/TemporaryTable/TemporaryTableInfo.h"
#include "SQLEngine/Executor/TemporaryTable/ETBinaryCellComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorChoice.h"
#include "SQLEngine/Executor/TemporaryTable/ETCharCellComparator.h"
#include "SQLEngine/RURExt/IBookmarkComparator.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"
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
        // High and low rank NULL as a value, so its end of the result flips with the key's
        // direction; start and end hold for either direction.
        const vireo_uint32 NULLS_LOW = 1;
        const vireo_uint32 NULLS_AT_START = 2;
        const vireo_uint32 NULLS_AT_END = 4;

        // What the first bytes of a long value tell of its order under the
        // comparator: read once per key, never per comparison.
        ETCutPrefixOrder CutOrderOf(const ETColumnKeyInfo& in_key, const ICellComparator& in_comparator)
        {
            // Relies on the constructor having refused a key without metadata before it calls
            // this.
            const SqlTypeMetadata& in_type = *in_key.GetMetadata();
            if (!in_key.IsCut() && !in_type.IsLOBType())
            {
                return ET_CUT_NEVER;
            }
            if (nullptr != dynamic_cast<const ETBinaryCellComparator*>(&in_comparator))
            {
                return ET_CUT_BYTES;
            }
            const ETCharCellComparator* characters = dynamic_cast<const ETCharCellComparator*>(&in_comparator);
            // A comparator of neither known class, for example one from the provider, may order
            // values in a way their first bytes do not show, so the whole value is asked for.
            if (nullptr == characters)
            {
                return ET_CUT_WHOLE;
            }
            const RUR::ICollator& collator = characters->GetCollator();
            // The exact class is tested with typeid, because a class derived from
            // RURBinaryCollator could order differently and must not be treated as plain bytes.
            // The encoding must also be one that can be trimmed in place; otherwise the whole
            // value is compared.
            if ((typeid(collator) == typeid(RUR::RURBinaryCollator)) &&
                RightTrimmer::TrimsInPlace(in_type.GetEncoding()))
            {
                return ET_CUT_TRIMMED_BYTES;
            }
            return ET_CUT_WHOLE;
        }
    }

    ETKeySet::ETKeySet(const std::vector<ETColumnKeyInfo>& in_keys, RURExtCustomBehaviorProvider& in_provider,
                       vireo_uint32 in_nullCollation)
    {
        // Checked before any comparator exists, so this throw has nothing to release.
        if (in_keys.empty() || ((NULLS_HIGH != in_nullCollation) && (NULLS_LOW != in_nullCollation) &&
                                (NULLS_AT_START != in_nullCollation) && (NULLS_AT_END != in_nullCollation)))
        {
            SE_THROW_INVALID_ARG(KEY_SET_FILE);
        }
        m_keys.reserve(in_keys.size());
        try
        {
            for (const ETColumnKeyInfo& info : in_keys)
            {
                if (nullptr == info.GetMetadata())
                {
                    SE_THROW_INVALID_ARG(KEY_SET_FILE);
                }
                const bool isAscending = info.IsAscending();
                // Null collation 4 matches none of the three terms, which leaves NULLs last for
                // both directions.
                const bool nullsFirst = (NULLS_AT_START == in_nullCollation) ||
                                        ((NULLS_LOW == in_nullCollation) && isAscending) ||
                                        ((NULLS_HIGH == in_nullCollation) && !isAscending);
                AutoPtr<ICellComparator> comparator = ETCreateCellComparator(
                    *info.GetMetadata(), info.GetCollation(), &in_provider, ET_CELL_COMPARATOR_FOR_KEY_SET);
                m_keys.push_back(ETColumnKey(info.GetColumn(), comparator.Get(), true, isAscending, nullsFirst,
                                             CutOrderOf(info, *comparator)));
                // The AutoPtr lets go only once the key is stored. Relinquishing earlier would
                // leak the comparator if CutOrderOf or push_back threw.
                comparator.Relinquish();
            }
        }
        catch (...)
        {
            // A destructor does not run for an object whose constructor threw, so the comparators
            // stored so far have to be deleted here.
            DeleteOwnedComparators();
            throw;
        }
    }

    ETKeySet::ETKeySet(const IBookmarkComparator& in_comparator, vireo_uint16 in_column)
    {
        // The first false marks the comparator as borrowed, which makes DeleteOwnedComparators
        // pass over it.
        m_keys.push_back(ETColumnKey(in_column, &in_comparator, false, true, true));
    }

    ETKeySet::~ETKeySet()
    {
        DeleteOwnedComparators();
    }

    // Clears the pointer and the flag after each delete, so a repeated call finds nothing left to
    // delete.
    void ETKeySet::DeleteOwnedComparators()
    {
        for (ETColumnKey& key : m_keys)
        {
            if (key.m_ownsComparator)
            {
                delete key.m_cellComparator;
                key.m_cellComparator = nullptr;
                key.m_ownsComparator = false;
            }
        }
    }

    std::vector<ETColumnKeyInfo> ETKeySet::KeysOf(const std::vector<SESortSpec>& in_sortSpecs,
                                                  const RUR::IColumns& in_columns)
    {
        VIREO_ASSERT_MSG(!in_sortSpecs.empty(), "%s", "!in_sortSpecs.empty()");
        std::vector<ETColumnKeyInfo> keys;
        keys.reserve(in_sortSpecs.size());
        for (const SESortSpec& spec : in_sortSpecs)
        {
            // The column is dereferenced at once, so each m_colNumber must name a column of
            // in_columns.
            const RUR::IColumn* column = in_columns.GetColumn(spec.m_colNumber);
            keys.emplace_back(spec.m_colNumber, *column->GetMetadata(), column->GetCollation(), spec.m_isAscending);
        }
        return keys;
    }

    std::vector<ETColumnKeyInfo> ETKeySet::KeysOf(const std::vector<SESortSpec>& in_sortSpecs,
                                                  const RUR::TemporaryTableInfo& in_table)
    {
        std::vector<ETColumnKeyInfo> keys = KeysOf(in_sortSpecs, *in_table.m_columns);
        for (ETColumnKeyInfo& key : keys)
        {
            // The other overload sees only columns and cannot tell which ones the table cuts, so
            // each description is rebuilt in place with that answer added.
            key = ETColumnKeyInfo(key.GetColumn(), *key.GetMetadata(), key.GetCollation(), key.IsAscending(),
                                  in_table.IsLongData(key.GetColumn()));
        }
        return keys;
    }
}
}
