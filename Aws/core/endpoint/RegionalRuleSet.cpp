/*
 * Makes the JSON rule document that endpoint resolution reads for a host built from a label, the
 * region and the partition's DNS suffix. One constant holds the rules with three marks in it, and
 * the exported function fills a copy by plain text replacement. Rules are tried from top to bottom
 * and the first whose conditions hold decides: the custom endpoint, then FIPS with dual-stack,
 * FIPS alone, dual-stack alone, and the plain host last. That order matters, since the rule for
 * FIPS alone would also match when both flags are set.
 */
#include <aws/core/endpoint/RegionalRuleSet.h>

namespace Aws
{
namespace Endpoint
{
    namespace
    {
        // "@LABEL@" and "@PORT@" are filled in; "@MISSING_REGION@" becomes the
        // closing rule or nothing.
        constexpr char TEMPLATE[] = R"({"version":"1.0","parameters":{)"
            R"("Region":{"builtIn":"AWS::Region","required":false,"documentation":"The region to send requests to.","type":"String"},)"
            R"("UseDualStack":{"builtIn":"AWS::UseDualStack","required":true,"default":false,"documentation":"Use the dual-stack endpoint.","type":"Boolean"},)"
            R"("UseFIPS":{"builtIn":"AWS::UseFIPS","required":true,"default":false,"documentation":"Use the FIPS endpoint.","type":"Boolean"},)"
            R"("Endpoint":{"builtIn":"SDK::Endpoint","required":false,"documentation":"An endpoint that overrides the rules.","type":"String"}},)"
            R"("rules":[{"conditions":[{"fn":"aws.partition","argv":[{"ref":"Region"}],"assign":"PartitionResult"}],"type":"tree","rules":[)"
            R"({"conditions":[{"fn":"isSet","argv":[{"ref":"Endpoint"}]},{"fn":"parseURL","argv":[{"ref":"Endpoint"}],"assign":"url"}],"type":"tree","rules":[)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[{"ref":"UseFIPS"},true]}],"error":"Invalid Configuration: FIPS and custom endpoint are not supported","type":"error"},)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[{"ref":"UseDualStack"},true]}],"error":"Invalid Configuration: Dualstack and custom endpoint are not supported","type":"error"},)"
            R"({"conditions":[],"endpoint":{"url":{"ref":"Endpoint"},"properties":{},"headers":{}},"type":"endpoint"}]},)"
            // An override that is no URL is an error: going on would send the
            // request to the region's own host, which the caller did not name.
            R"({"conditions":[{"fn":"isSet","argv":[{"ref":"Endpoint"}]}],"error":"Invalid Configuration: the custom endpoint is not a URL","type":"error"},)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[{"ref":"UseFIPS"},true]},{"fn":"booleanEquals","argv":[{"ref":"UseDualStack"},true]}],"type":"tree","rules":[)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[true,{"fn":"getAttr","argv":[{"ref":"PartitionResult"},"supportsFIPS"]}]},{"fn":"booleanEquals","argv":[true,{"fn":"getAttr","argv":[{"ref":"PartitionResult"},"supportsDualStack"]}]}],)"
            R"("endpoint":{"url":"https://@LABEL@-fips.{Region}.{PartitionResult#dualStackDnsSuffix}@PORT@","properties":{},"headers":{}},"type":"endpoint"},)"
            R"({"conditions":[],"error":"FIPS and DualStack are enabled, but this partition does not support one or both","type":"error"}]},)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[{"ref":"UseFIPS"},true]}],"type":"tree","rules":[)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[true,{"fn":"getAttr","argv":[{"ref":"PartitionResult"},"supportsFIPS"]}]}],)"
            R"("endpoint":{"url":"https://@LABEL@-fips.{Region}.{PartitionResult#dnsSuffix}@PORT@","properties":{},"headers":{}},"type":"endpoint"},)"
            R"({"conditions":[],"error":"FIPS is enabled but this partition does not support FIPS","type":"error"}]},)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[{"ref":"UseDualStack"},true]}],"type":"tree","rules":[)"
            R"({"conditions":[{"fn":"booleanEquals","argv":[true,{"fn":"getAttr","argv":[{"ref":"PartitionResult"},"supportsDualStack"]}]}],)"
            R"("endpoint":{"url":"https://@LABEL@.{Region}.{PartitionResult#dualStackDnsSuffix}@PORT@","properties":{},"headers":{}},"type":"endpoint"},)"
            R"({"conditions":[],"error":"DualStack is enabled but this partition does not support DualStack","type":"error"}]},)"
            R"({"conditions":[],"endpoint":{"url":"https://@LABEL@.{Region}.{PartitionResult#dnsSuffix}@PORT@","properties":{},"headers":{}},"type":"endpoint"}]})"
            R"(@MISSING_REGION@]})";

        // Starts with a comma because it follows the partition rule in the outer "rules" array. It
        // has no conditions, so it catches whatever that rule did not match.
        constexpr char MISSING_REGION_RULE[] =
            R"(,{"conditions":[],"error":"Invalid Configuration: Missing Region","type":"error"})";

        // Replaces every occurrence in place. in_from must not be empty: an empty text is found at
        // every position, so the loop would not end.
        void ReplaceAll(Aws::String& io_text, const Aws::String& in_from, const Aws::String& in_to)
        {
            // The search goes on behind the inserted text, so a replacement that contains the mark
            // is not expanded again. With ":8443" put in for "@PORT@" at index 10, the next search
            // starts at 15.
            for (size_t at = io_text.find(in_from); at != Aws::String::npos;
                 at = io_text.find(in_from, at + in_to.size()))
            {
                io_text.replace(at, in_from.size(), in_to);
            }
        }
    }

    // in_port brings its own colon, as its mark stands right behind the DNS suffix: "svc" and
    // ":8443" give "svc.{Region}.{PartitionResult#dnsSuffix}:8443". Both texts go in without JSON
    // escaping, so they must hold no quotes or backslashes, and neither may be null.
    Aws::String RegionalRuleSet(const char* in_hostLabel, const char* in_port, bool in_missingRegionError)
    {
        Aws::String document = TEMPLATE;
        ReplaceAll(document, "@LABEL@", in_hostLabel);
        ReplaceAll(document, "@PORT@", in_port);
        // An empty replacement removes the mark and closes the array after one rule; a mark left
        // in place would break the JSON.
        ReplaceAll(document, "@MISSING_REGION@", in_missingRegionError ? MISSING_REGION_RULE : "");
        return document;
    }
}
}
