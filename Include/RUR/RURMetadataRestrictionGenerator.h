#ifndef VIREO_RUR_RURMETADATARESTRICTIONGENERATOR_H
#define VIREO_RUR_RURMETADATARESTRICTIONGENERATOR_H

#include <map>
#include <vector>

#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IDMetadataFilter;
    class IntegerSetMetadataFilter;
    class IsNullOrEmptyMetadataFilter;
    class OAMetadataFilter;
    class PVMetadataFilter;
    class RURMetadataFilter;
    class SmallIntMetadataFilter;
    class VLMetadataFilter;

    typedef std::map<RUROutputMetadataColumnTag, Support::vireo_wstring> RURRestrictionMap;

    // Tells the driver's metadata source what a catalog call asked for, one
    // text per column tag. While the RUR layer filters the rows itself,
    // patterns and value lists stay out: only exact names reach the driver.
    class RURMetadataRestrictionGenerator
    {
    public:
        RURMetadataRestrictionGenerator(RURRestrictionMap& io_restrictions, bool in_isFiltering);

        ~RURMetadataRestrictionGenerator();

        // Each raises "InvalidFilterInMetadataRestrictionGenerator" for null.
        void Visit(const RURMetadataFilter* in_filter);
        void Visit(const IsNullOrEmptyMetadataFilter* in_filter);
        void Visit(const IntegerSetMetadataFilter* in_filter);
        void Visit(const SmallIntMetadataFilter* in_filter);
        void Visit(const IDMetadataFilter* in_filter);
        void Visit(const OAMetadataFilter* in_filter);
        void Visit(const PVMetadataFilter* in_filter);
        void Visit(const VLMetadataFilter* in_filter);

        // Visits the filters in order, then adds the option arguments of the
        // statistics, special-columns and schema-list calls.
        void PopulateRURInputFilterMap(RURMetadataTableID in_tableID,
                                       const std::vector<Support::Variant>& in_arguments,
                                       const std::vector<RURMetadataFilter*>& in_filters);

    private:
        RURMetadataRestrictionGenerator(const RURMetadataRestrictionGenerator&) = delete;
        RURMetadataRestrictionGenerator& operator=(const RURMetadataRestrictionGenerator&) = delete;

        RURRestrictionMap& m_restrictions;
        bool m_isFiltering;
    };
}
}

#endif
