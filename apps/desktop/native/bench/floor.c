/* The floor of a whole run: what any program that writes this document must do at least. It makes
 * the output file's parent directory, writes the finished bytes of the committed document (held
 * as one array, embedded when this program is built) and prints the path. It builds nothing and
 * checks nothing else; the benchmark of the whole run times the exporter against it.
 *
 * Usage: local_api_floor OUTPUT_PATH */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "floor_document.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: local_api_floor OUTPUT_PATH\n", stderr);
    return 2;
  }
  const char* path = argv[1];
  char parent[4096];
  const char* slash = strrchr(path, '/');
  if (slash != NULL && slash != path && (size_t)(slash - path) < sizeof parent) {
    memcpy(parent, path, (size_t)(slash - path));
    parent[slash - path] = '\0';
    (void)mkdir(parent, 0777);
  }
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    return 101;
  }
  const unsigned char* data = kFloorDocument;
  size_t left = sizeof kFloorDocument;
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written <= 0) {
      return 101;
    }
    data += written;
    left -= (size_t)written;
  }
  if (close(fd) != 0) {
    return 101;
  }
  printf("%s\n", path);
  return 0;
}
