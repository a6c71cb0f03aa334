<?xml version="1.0" encoding="Windows-1251"?>
<!-- The descriptions of the dialogs: Data holds one or more Pairs, each with
     its title and its pairs of a title and a value. A backslash and an "n"
     in a value stand for a line break. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <xsl:template match="/Data">
    <html>
      <head>
        <style type="text/css">
body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #222222; margin: 8px; }
div.caption { font-weight: bold; color: #2b4b73; border-bottom: 1px solid #4a6f9c; margin: 8px 0 4px 0; }
table { border-collapse: collapse; width: 100%; font-size: 9pt; }
td { vertical-align: top; padding: 2px 6px 2px 0; }
td.title { white-space: nowrap; color: #555555; width: 1%; }
        </style>
      </head>
      <body>
        <xsl:for-each select="Pairs">
          <div class="caption"><xsl:value-of select="@Title"/></div>
          <table>
            <xsl:for-each select="Pair">
              <tr>
                <td class="title"><xsl:value-of select="Title"/>:</td>
                <td>
                  <xsl:call-template name="lines">
                    <xsl:with-param name="text" select="Value"/>
                  </xsl:call-template>
                </td>
              </tr>
            </xsl:for-each>
          </table>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '\n')">
        <xsl:value-of select="substring-before($text, '\n')"/>
        <br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '\n')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
