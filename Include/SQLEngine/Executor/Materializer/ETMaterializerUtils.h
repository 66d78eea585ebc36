#ifndef VIREO_SQLENGINE_ETMATERIALIZERUTILS_H
#define VIREO_SQLENGINE_ETMATERIALIZERUTILS_H

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The materializer's stateless helpers.
    class ETMaterializerUtils
    {
    public:
        // Whether two SQL types are equal, so that no conversion is needed.
        // The first operand's type family picks the rule; in_compareLength
        // also demands equal lengths of character and binary types.
        static bool IsMetadataEqual(const Support::SqlTypeMetadata& in_left,
                                    const Support::SqlTypeMetadata& in_right, bool in_compareLength);

    private:
        ETMaterializerUtils() = delete;
    };
}
}

#endif
