# cmake -DSRC=... -DDST=... -P copy_if_present.cmake
# Copies SRC to DST when SRC exists; warns when the picture has not been drawn yet.
if(EXISTS "${SRC}")
  file(COPY_FILE "${SRC}" "${DST}" ONLY_IF_DIFFERENT)
else()
  message(WARNING "${SRC} has not been drawn yet; ${DST} is not shipped")
endif()
