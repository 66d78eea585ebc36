/*
 * Maps a region name to the partition it belongs to, with the DNS suffixes and feature flags that
 * endpoint rules ask for. A lookup tries the exact global names, then the region patterns in table
 * order, then falls back to the first entry. The references handed out lead into a constant table
 * that lives as long as the program.
 */
#include <aws/core/endpoint/AWSPartitions.h>

#include <iterator>
#include <regex>

namespace Aws
{
namespace Endpoint
{
    namespace
    {
        struct PartitionEntry
        {
            PartitionInfo info;
            const char* regionPattern;
            const char* globalRegion;
        };

        // "aws" first: it is also the partition of a region nothing matches.
        const PartitionEntry PARTITIONS[] = {
            {{"aws", "amazonaws.com", "api.aws", true, true},
             "^(us|eu|ap|sa|ca|me|af|il|mx)\\-\\w+\\-\\d+$", "aws-global"},
            {{"aws-cn", "amazonaws.com.cn", "api.amazonaws.com.cn", true, true},
             "^cn\\-\\w+\\-\\d+$", "aws-cn-global"},
            {{"aws-us-gov", "amazonaws.com", "api.aws", true, true},
             "^us\\-gov\\-\\w+\\-\\d+$", "aws-us-gov-global"},
            {{"aws-iso", "c2s.ic.gov", "c2s.ic.gov", true, false},
             "^us\\-iso\\-\\w+\\-\\d+$", "aws-iso-global"},
        };
        constexpr size_t PARTITION_COUNT = std::size(PARTITIONS);

        struct CompiledPatterns
        {
            CompiledPatterns()
            {
                for (size_t i = 0; i < PARTITION_COUNT; ++i)
                {
                    patterns[i] = std::regex(PARTITIONS[i].regionPattern, std::regex::ECMAScript);
                }
            }
            // Index i here belongs to PARTITIONS[i]; ForRegion relies on it.
            std::regex patterns[PARTITION_COUNT];
        };
    }

    const PartitionInfo& AWSPartitions::ForRegion(const Aws::String& in_region)
    {
        // Compiled once, on the first call, because building a regex is slow; the language makes
        // this initialization thread-safe.
        static const CompiledPatterns compiled;
        for (const PartitionEntry& entry : PARTITIONS)
        {
            if (in_region == entry.globalRegion)
            {
                return entry.info;
            }
        }
        for (size_t i = 0; i < PARTITION_COUNT; ++i)
        {
            // \w takes no hyphen, so "us-gov-west-1" fails the "aws" pattern and goes on to its
            // own.
            if (std::regex_match(in_region, compiled.patterns[i]))
            {
                return PARTITIONS[i].info;
            }
        }
        return PARTITIONS[0].info;
    }
}
}
