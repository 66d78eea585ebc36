/*
 * Turns the filters and option arguments of one catalog call into a map from column tag to
 * restriction text. PopulateRURInputFilterMap drives the work: it sends the filters through Accept
 * one by one, the Visit overloads store their text, and then a few tables get option values read
 * from the arguments by position. The results go straight into the caller's map, which is held by
 * reference, and a later write for a tag replaces an earlier one. The filtering flag decides how
 * much of the PV and VL filters is passed on.
 */
#include "RUR/RURMetadataRestrictionGenerator.h"

#include "RUR/IDMetadataFilter.h"
#include "RUR/IntegerSetMetadataFilter.h"
#include "RUR/IsNullOrEmptyMetadataFilter.h"
#include "RUR/OAMetadataFilter.h"
#include "RUR/PVMetadataFilter.h"
#include "RUR/RURException.h"
#include "RUR/SmallIntMetadataFilter.h"
#include "RUR/VLMetadataFilter.h"
#include "Support/DiagState.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    // Lets a null filter end in a RURException before the caller dereferences it.
    void RequireVisitedFilter(const void* in_filter)
    {
        if (nullptr == in_filter)
        {
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR,
                                     L"InvalidFilterInMetadataRestrictionGenerator", -1, -1));
        }
    }

    // An option argument the catalog call must have given; the filter list
    // was built from the same vector, so only a schema list can lack one.
    const Variant& OptionArgument(const std::vector<Variant>& in_arguments,
                                  std::vector<Variant>::size_type in_position)
    {
        // Positions count from zero, so position 3 needs at least four arguments; a shorter vector
        // throws here instead of being read past its end.
        if (in_arguments.size() <= in_position)
        {
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"CatFnTooFewFilters", -1, -1));
        }
        return in_arguments[in_position];
    }
}

    // Keeps a reference to the map and not a copy, so the map must outlive the generator.
    RURMetadataRestrictionGenerator::RURMetadataRestrictionGenerator(
        RURRestrictionMap& io_restrictions, bool in_isFiltering)
        : m_restrictions(io_restrictions), m_isFiltering(in_isFiltering)
    {
    }

    RURMetadataRestrictionGenerator::~RURMetadataRestrictionGenerator()
    {
    }

    // A filter that arrives as the base type is checked for null but adds no restriction.
    void RURMetadataRestrictionGenerator::Visit(const RURMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
    }

    void RURMetadataRestrictionGenerator::Visit(const IsNullOrEmptyMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
        // Stores a default-constructed string, so the tag is present in the map, unlike a filter
        // without a value, whose tag the overloads below leave out.
        m_restrictions[in_filter->GetTag()] = vireo_wstring();
    }

    void RURMetadataRestrictionGenerator::Visit(const IntegerSetMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
        vireo_wstring text;
        in_filter->GetStringFilterValue(text);
        m_restrictions[in_filter->GetTag()] = text;
    }

    void RURMetadataRestrictionGenerator::Visit(const SmallIntMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
        m_restrictions[in_filter->GetTag()] =
            NumberConverter::ConvertInt16ToWString(in_filter->GetInt16FilterValue());
    }

    void RURMetadataRestrictionGenerator::Visit(const IDMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
        vireo_wstring text;
        in_filter->GetStringFilterValue(text);
        // A null string means there is nothing to restrict, and the tag then gets no entry.
        if (!text.IsNull())
        {
            m_restrictions[in_filter->GetTag()] = text;
        }
    }

    void RURMetadataRestrictionGenerator::Visit(const OAMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
        vireo_wstring text;
        in_filter->GetStringFilterValue(text);
        if (!text.IsNull())
        {
            m_restrictions[in_filter->GetTag()] = text;
        }
    }

    void RURMetadataRestrictionGenerator::Visit(const PVMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
        vireo_wstring text;
        in_filter->GetStringFilterValue(text);
        // A pattern the RUR layer matches itself stays out: the driver gets
        // exact names only.
        if (!text.IsNull() && (!m_isFiltering || !in_filter->HasSearchPattern()))
        {
            m_restrictions[in_filter->GetTag()] = text;
        }
    }

    void RURMetadataRestrictionGenerator::Visit(const VLMetadataFilter* in_filter)
    {
        RequireVisitedFilter(in_filter);
        // With filtering on, even an exact value is withheld, whereas the PV overload still passes
        // text that has no pattern.
        if (m_isFiltering)
        {
            return;
        }
        vireo_wstring text;
        in_filter->GetStringFilterValue(text);
        if (!text.IsNull())
        {
            m_restrictions[in_filter->GetTag()] = text;
        }
    }

    void RURMetadataRestrictionGenerator::PopulateRURInputFilterMap(
        RURMetadataTableID in_tableID, const std::vector<Variant>& in_arguments,
        const std::vector<RURMetadataFilter*>& in_filters)
    {
        // Filters run first, so an option stored below wins if a filter used the same tag.
        for (const RURMetadataFilter* filter : in_filters)
        {
            RequireVisitedFilter(filter);
            filter->Accept(this);
        }
        switch (in_tableID)
        {
            case MDT_STATISTICS:
            {
                // The numeric options travel as text like the other restrictions. Reading position
                // 4 as well means a statistics call needs five arguments.
                m_restrictions[RUR_UNIQUE_OPTION_COLUMN_TAG] =
                    NumberConverter::ConvertUInt16ToWString(OptionArgument(in_arguments, 3).GetUInt16Value());
                m_restrictions[RUR_RESERVED_OPTION_COLUMN_TAG] =
                    NumberConverter::ConvertUInt16ToWString(OptionArgument(in_arguments, 4).GetUInt16Value());
                break;
            }
            case MDT_SPECIAL_COLUMNS:
            {
                // The two options sit at the ends of the list, positions 0 and 5, so six arguments
                // are needed.
                m_restrictions[RUR_IDENTIFIER_TYPE_COLUMN_TAG] =
                    NumberConverter::ConvertUInt16ToWString(OptionArgument(in_arguments, 0).GetUInt16Value());
                m_restrictions[RUR_NULLABLE_OPTION_COLUMN_TAG] =
                    NumberConverter::ConvertUInt16ToWString(OptionArgument(in_arguments, 5).GetUInt16Value());
                break;
            }
            case MDT_SCHEMAS_ONLY:
            {
                m_restrictions[RUR_CATALOG_COLUMN_TAG] = OptionArgument(in_arguments, 0).GetWStringValue();
                break;
            }
            default:
            {
                // Other tables are restricted by their filters alone.
                break;
            }
        }
    }
}
}
