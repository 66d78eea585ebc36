#ifndef VIREO_SQLENGINE_ITABLETEMPLATE_H
#define VIREO_SQLENGINE_ITABLETEMPLATE_H

namespace Vireo
{
namespace SQLEngine
{
    // A table under creation, from the data engine's BeginCreateTable; the
    // data store supplies it, and the statements that fill it declare what
    // they write.
    class ITableTemplate
    {
    public:
        virtual ~ITableTemplate();
    };
}
}

#endif
