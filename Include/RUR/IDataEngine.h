#ifndef VIREO_RUR_IDATAENGINE_H
#define VIREO_RUR_IDATAENGINE_H

namespace Vireo
{
namespace RUR
{
    // What a statement prepares and runs SQL and catalog functions through;
    // the owner deletes it through this class.
    class IDataEngine
    {
    public:
        // Sizes and collates the character columns of catalog results;
        // defined with RURDataEngine, which holds one.
        class CatalogFunctionHelper;

        virtual ~IDataEngine() {}
    };
}
}

#endif
