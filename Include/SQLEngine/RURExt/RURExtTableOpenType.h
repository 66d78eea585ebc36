#ifndef VIREO_SQLENGINE_RUREXTTABLEOPENTYPE_H
#define VIREO_SQLENGINE_RUREXTTABLEOPENTYPE_H

namespace Vireo
{
namespace SQLEngine
{
    // How a data-store table is opened: for reading (queries), or as the
    // target of a data-changing statement.
    enum RURExtTableOpenType
    {
        TABLE_OPEN_READ_ONLY = 0,
        TABLE_OPEN_READ_WRITE = 1
    };
}
}

#endif
