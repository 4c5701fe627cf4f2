# Included by the install of the API documentation (CorvaneDocs.cmake), with
# html set to the installed HTML directory: each file that holds what a file
# before it (in sorted order) holds becomes a relative symbolic link to
# that file, so that a package carries no duplicate files.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${html} ${html}/*)
list(SORT files)
foreach(file IN LISTS files)
  if(IS_SYMLINK ${html}/${file})
    continue()
  endif()
  file(SHA256 ${html}/${file} hash)
  if(NOT DEFINED first_${hash})
    set(first_${hash} ${file})
    continue()
  endif()
  get_filename_component(directory ${html}/${file} DIRECTORY)
  file(RELATIVE_PATH target ${directory} ${html}/${first_${hash}})
  file(REMOVE ${html}/${file})
  file(CREATE_LINK ${target} ${html}/${file} SYMBOLIC)
endforeach()
