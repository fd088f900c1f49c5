/*
 * Reads a file's bytes and size together at construction.
 */
#include "kernel/aFile.h"

#include "kernel/a_file.h"

aFile::aFile(const std::string& path) { m_data = file_readFullAndMalloc(path, m_size); }
